// Sprite-sheet property lists: frames in the three list formats, how a trimmed and rotated frame
// is drawn, and damaged lists that must load nothing wrong and say so once.
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/scene/Sprite.h"

namespace enginetest {
namespace {
using namespace engine;

// Wraps frame entries in a whole property list, with the metadata dictionary after the frames. The
// frames text is spliced in as it stands, so a caller can pass damaged entries while the XML
// around them stays well formed.
std::string sheetPlist(int format, const std::string& frames, const std::string& texture = "ships.png") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n<key>frames</key><dict>\n" +
           frames + "</dict>\n<key>metadata</key><dict><key>format</key><integer>" + std::to_string(format) +
           "</integer><key>textureFileName</key><string>" + texture + "</string></dict>\n</dict></plist>\n";
}

// Frame "b.png" as each format writes it: 8 x 20 shown, stored turned in the texture at (16, 0),
// trimmed from 12 x 24 with its centre 1 right and 2 down.
const char* kFormat2Frames = R"(
    <key>a.png</key><dict><key>frame</key><string>{{0,0},{16,16}}</string><key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/><key>sourceSize</key><string>{16,16}</string></dict>
    <key>b.png</key><dict><key>frame</key><string>{{16,0},{8,20}}</string><key>offset</key><string>{1,-2}</string>
      <key>rotated</key><true/><key>sourceSize</key><string>{12,24}</string></dict>)";

// One list format per row. The flag for rotation is part of the row because the format 0 entry
// carries no rotation key, so its frame is expected unturned while the other two are turned.
struct FormatCase {
    const char* name;
    int format;
    const char* frames;
    bool rotated;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FormatCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class SpriteSheetTest : public EngineTest {
protected:
    // The search path is this test's own temporary folder, so a relative name written through
    // assets is the same name the loader is given.
    void SetUp() override {
        EngineTest::SetUp();
        FileUtils::getInstance().setSearchPaths({assets.path()});
        // Frame rectangles are judged against this 64 x 32 size, and the texture coordinates below
        // are divided by it. Changing it changes which frames of the bad lists fit.
        assets.writePng("sheets/ships.png", 64, 32);
    }
    SpriteFrameCache& cache() { return SpriteFrameCache::getInstance(); }
    TempAssets assets;
};

class SheetFormats : public SpriteSheetTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(SheetFormats, FramesKeepRectOffsetRotationAndSourceSize) {
    assets.write("sheets/ships.plist", sheetPlist(GetParam().format, GetParam().frames));
    // Opened before the list is loaded, so that whatever the loader logs is caught; a good list
    // must log nothing.
    LogCapture log;
    EXPECT_EQ(cache().addSpriteFramesWithFile("sheets/ships.plist"), 1);
    EXPECT_TRUE(log.lines().empty());
    SpriteFrame* b = cache().spriteFrameByName("b.png");
    // An ASSERT rather than an EXPECT, because the lines after it dereference the frame.
    ASSERT_NE(b, nullptr);
    // The rectangle keeps the picture's upright size in each format. A turned 8 x 20 frame covers
    // 20 x 8 texels, but that swap is not shown in getRect().
    EXPECT_EQ(b->getRect(), Rect(16, 0, 8, 20));
    EXPECT_EQ(b->getOffset(), Vec2(1, -2));
    EXPECT_EQ(b->isRotated(), GetParam().rotated);
    EXPECT_EQ(b->getOriginalSize(), Size(12, 24));
    ASSERT_NE(b->getTexture(), nullptr);
    EXPECT_EQ(b->getTexture()->getContentSize(), Size(64, 32));
}

// The lambda turns each row's name into the end of the test's name, so names must be unique and
// made of characters GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(
    SpriteSheets, SheetFormats,
    ::testing::Values(
        FormatCase{"Format2", 2, R"(
            <key>b.png</key><dict><key>frame</key><string>{{16,0},{8,20}}</string><key>offset</key><string>{1,-2}</string>
            <key>rotated</key><true/><key>sourceSize</key><string>{12,24}</string></dict>)", true},
        FormatCase{"Format3", 3, R"(
            <key>b.png</key><dict><key>textureRect</key><string>{{16,0},{8,20}}</string>
            <key>spriteOffset</key><string>{1,-2}</string><key>textureRotated</key><true/>
            <key>spriteSourceSize</key><string>{12,24}</string></dict>)", true},
        FormatCase{"Format0", 0, R"(
            <key>b.png</key><dict><key>x</key><integer>16</integer><key>y</key><integer>0</integer>
            <key>width</key><integer>8</integer><key>height</key><integer>20</integer>
            <key>offsetX</key><real>1</real><key>offsetY</key><real>-2</real>
            <key>originalWidth</key><integer>12</integer><key>originalHeight</key><integer>24</integer></dict>)", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpriteSheetTest, TrimmedRotatedFrameDrawsInsideItsSourceSize) {
    assets.write("sheets/ships.plist", sheetPlist(2, kFormat2Frames));
    ASSERT_EQ(cache().addSpriteFramesWithFile("sheets/ships.plist"), 2);
    Scene* scene = runScene();
    Sprite* sprite = Sprite::createWithSpriteFrameName("b.png");
    // The sprite takes the untrimmed source size, not the 8 x 20 that is stored, so layout does
    // not depend on how much was trimmed.
    EXPECT_EQ(sprite->getContentSize(), Size(12, 24));
    sprite->setPosition(100, 100);
    scene->addChild(sprite);
    RecordingRenderer renderer;
    director().setRenderer(&renderer);
    director().drawScene();
    // The renderer is a local, so the director has to let go of it before the test ends. The
    // batches it recorded stay readable here.
    director().setRenderer(nullptr);
    ASSERT_EQ(renderer.batches.size(), 1u);
    const auto& v = renderer.batches[0].vertices; // bottom-left, bottom-right, top-left, top-right
    // The content box is (94, 88)-(106, 112); the 8 x 20 picture sits 2 + 1 in and 2 - 2 up.
    EXPECT_FLOAT_EQ(v[0].x, 97);
    // The height trimmed is 24 - 20 = 4, half of it below the picture: 88 + 2 - 2 = 88. Across,
    // (12 - 8) / 2 + 1 = 3 gives 94 + 3 = 97.
    EXPECT_FLOAT_EQ(v[0].y, 88);
    // The opposite corner is one upright picture away: 97 + 8 = 105 and 88 + 20 = 108. Swapped
    // sides would give 117 and 96.
    EXPECT_FLOAT_EQ(v[3].x, 105);
    EXPECT_FLOAT_EQ(v[3].y, 108);
    // Stored a quarter turn clockwise: the picture's bottom-left is the region's top-left.
    EXPECT_FLOAT_EQ(v[0].u, 16.0f / 64);
    EXPECT_FLOAT_EQ(v[0].v, 0);
    // Going up the picture moves along u, because it is stored turned: 16 + 20 = 36 texels of 64,
    // with v unchanged.
    EXPECT_FLOAT_EQ(v[2].u, 36.0f / 64);
    EXPECT_FLOAT_EQ(v[2].v, 0);
    EXPECT_FLOAT_EQ(v[1].u, 16.0f / 64);
    // Going right across the picture moves down the texture, by its width of 8 rows of 32.
    EXPECT_FLOAT_EQ(v[1].v, 8.0f / 32);
    EXPECT_EQ(renderer.batches[0].texture, cache().spriteFrameByName("b.png")->getTexture());

    sprite->setDisplayFrameWithName("a.png");
    EXPECT_EQ(sprite->getContentSize(), Size(16, 16));
    // An unknown name leaves the sprite as it was, still showing a.png.
    sprite->setDisplayFrameWithName("missing.png");
    EXPECT_TRUE(sprite->isFrameDisplayed(cache().spriteFrameByName("a.png")));
}

// Shown again and again, as a frame animation does: the sprite keeps one reference to the frame
// it shows and to that frame's texture, and takes the other sheet's texture with its frame.
TEST_F(SpriteSheetTest, SwappingFramesKeepsOneReferenceToTheFrameAndTextureShown) {
    assets.writePng("other.png", 32, 32);
    Texture2D* ships = TextureCache::getInstance().addImage("sheets/ships.png");
    Texture2D* other = TextureCache::getInstance().addImage("other.png");
    RefPtr<SpriteFrame> a = SpriteFrame::create(ships, Rect(0, 0, 16, 16));
    RefPtr<SpriteFrame> b = SpriteFrame::create(ships, Rect(16, 0, 8, 20));
    RefPtr<SpriteFrame> c = SpriteFrame::create(other, Rect(0, 0, 10, 12));
    AutoreleasePool::instance().drain(); // only the RefPtrs and the frames hold them now
    // The baselines are read after the drain; taken earlier, they would count references the pool
    // was about to drop.
    const uint32_t aRefs = a->getReferenceCount(), cRefs = c->getReferenceCount();
    const uint32_t shipsRefs = ships->getReferenceCount(), otherRefs = other->getReferenceCount();
    {
        RefPtr<Sprite> sprite = Sprite::createWithSpriteFrame(a.get());
        // The order covers the same frame twice, a new frame on the same texture, a new texture,
        // and the way back. It ends on c, so c and its texture are the ones held afterwards.
        for (SpriteFrame* frame : {a.get(), a.get(), b.get(), c.get(), c.get(), a.get(), c.get()}) {
            sprite->setDisplayFrame(frame);
            EXPECT_TRUE(sprite->isFrameDisplayed(frame));
            EXPECT_EQ(sprite->getTexture(), frame->getTexture());
            // These frames were created from a rectangle alone, so their source size is the
            // rectangle's size.
            EXPECT_EQ(sprite->getContentSize(), frame->getRect().size);
        }
        // Seven swaps leave one extra reference on c, and a is back at its baseline. A missed
        // release would show as a higher count, a missed retain as a lower one.
        EXPECT_EQ(c->getReferenceCount(), cRefs + 1);
        EXPECT_EQ(a->getReferenceCount(), aRefs);
        EXPECT_EQ(other->getReferenceCount(), otherRefs + 1);
        EXPECT_EQ(ships->getReferenceCount(), shipsRefs);
        // The pool still holds the new sprite. Emptying it here leaves the RefPtr as the last
        // owner, so the sprite dies at the closing brace and the counts below can be checked.
        AutoreleasePool::instance().drain();
    }
    EXPECT_EQ(c->getReferenceCount(), cRefs);
    EXPECT_EQ(other->getReferenceCount(), otherRefs);
}

TEST_F(SpriteSheetTest, TextureDefaultsToTheListsNameAndSheetsShareIt) {
    assets.writePng("plain.png", 64, 32);
    assets.write("plain.plist", sheetPlist(2, kFormat2Frames, ""));
    EXPECT_EQ(cache().addSpriteFramesWithFile("plain.plist"), 2);
    // Comparing pointers shows that the sheet took its texture from the shared cache: asking for
    // the same file again gives the same object, not a second copy.
    EXPECT_EQ(cache().spriteFrameByName("a.png")->getTexture(), TextureCache::getInstance().addImage("plain.png"));
}

// The plist pointers lead into the strings defined below, which are at namespace scope so that
// they outlive the cases. The added count is checked twice, as the loader's return value and as
// the size of the cache.
struct BadSheetCase {
    const char* name;
    const char* plist; // nullptr: no list at all
    int added;
};

void PrintTo(const BadSheetCase& c, std::ostream* os) { *os << c.name; }

class BadSheets : public SpriteSheetTest, public ::testing::WithParamInterface<BadSheetCase> {};

TEST_P(BadSheets, LoadNothingWrongAndLogOneLine) {
    if (GetParam().plist) assets.write("sheets/bad.plist", GetParam().plist);
    LogCapture log;
    EXPECT_EQ(cache().addSpriteFramesWithFile("sheets/bad.plist"), GetParam().added);
    // One line for the whole list, however many frames are bad: WildNumbers has three. It is
    // counted before the sprite below is made, so that step cannot add to it.
    EXPECT_EQ(log.lines().size(), 1u);
    // This compares the whole cache, so it holds only if no frames are left over from an earlier
    // test.
    EXPECT_EQ(cache().frameCount(), static_cast<size_t>(GetParam().added));
    // Sprites of frames that did not load are empty, not broken.
    Scene* scene = runScene();
    // None of the rows loads b.png, so this asks for a missing frame each time. The check is that
    // adding and drawing the sprite gets through without a crash.
    scene->addChild(Sprite::createWithSpriteFrameName("b.png"));
    director().drawScene();
}

// The cut falls inside the frames dictionary, after the whole entry of a.png. Still no frame may
// be added: a list that does not parse to its end counts for nothing.
const std::string kTruncated = sheetPlist(2, kFormat2Frames).substr(0, 300);
const std::string kArrayRoot = "<plist><array><string>frames</string></array></plist>";
const std::string kNoFrames = "<plist><dict><key>metadata</key><dict/></dict></plist>";
// The texture is 64 wide. a.png fits; b.png ends at 60 + 8 = 68; c.png is turned, so it takes 20
// across and ends at 70, though its upright width would end at 58.
const std::string kOutside = sheetPlist(2, R"(
    <key>a.png</key><dict><key>frame</key><string>{{0,0},{16,16}}</string><key>sourceSize</key><string>{16,16}</string></dict>
    <key>b.png</key><dict><key>frame</key><string>{{60,0},{8,20}}</string><key>sourceSize</key><string>{8,20}</string></dict>
    <key>c.png</key><dict><key>frame</key><string>{{50,0},{8,20}}</string><key>rotated</key><true/></dict>)");
// The frames are good, but no image of this name is written, so there is no texture to attach them
// to.
const std::string kMissingTexture = sheetPlist(2, kFormat2Frames, "gone.png");
// Numbers that no frame can have: NaN, past float's range, an integer past int's.
const std::string kWildNumbers = sheetPlist(0, R"(
    <key>a.png</key><dict><key>x</key><real>nan</real><key>y</key><real>0</real>
      <key>width</key><real>8</real><key>height</key><real>8</real></dict>
    <key>b.png</key><dict><key>x</key><real>1e300</real><key>y</key><real>0</real>
      <key>width</key><real>8</real><key>height</key><real>8</real></dict>
    <key>c.png</key><dict><key>x</key><real>0</real><key>y</key><real>0</real>
      <key>width</key><real>nan</real><key>height</key><integer>99999999999999999999</integer></dict>)");
const std::string kEmptyFrame = sheetPlist(2, R"(
    <key>b.png</key><dict><key>frame</key><string>{{0,0},{0,0}}</string></dict>)");

INSTANTIATE_TEST_SUITE_P(SpriteSheets, BadSheets,
                         ::testing::Values(BadSheetCase{"Missing", nullptr, 0},
                                           BadSheetCase{"TruncatedXml", kTruncated.c_str(), 0},
                                           BadSheetCase{"WrongRoot", kArrayRoot.c_str(), 0},
                                           BadSheetCase{"NoFrames", kNoFrames.c_str(), 0},
                                           // b.png runs off the right edge; c.png, turned, too.
                                           BadSheetCase{"FramesOutsideTheTexture", kOutside.c_str(), 1},
                                           BadSheetCase{"EmptyFrame", kEmptyFrame.c_str(), 0},
                                           BadSheetCase{"WildNumbers", kWildNumbers.c_str(), 0},
                                           BadSheetCase{"MissingTexture", kMissingTexture.c_str(), 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpriteSheetTest, AnimationsAreKeptByName) {
    // Two by two pixels of four bytes each make the 16 bytes.
    RefPtr<Texture2D> texture = Texture2D::createWithPixels(2, 2, std::vector<uint8_t>(16, 255));
    // The null frame is kept as a step of its own: two steps of 0.1 seconds give the 0.2 below,
    // and the list still has two entries at the end.
    Animation* animation = Animation::create({SpriteFrame::create(texture.get(), Rect(0, 0, 1, 1)), nullptr}, 0.1f);
    AnimationCache::getInstance().addAnimation(animation, "Blink");
    EXPECT_EQ(AnimationCache::getInstance().animationByName("Blink"), animation);
    // Names are matched by exact case.
    EXPECT_EQ(AnimationCache::getInstance().animationByName("blink"), nullptr);
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.2f);
    step(); // the pool lets go; the cache keeps it
    EXPECT_EQ(AnimationCache::getInstance().animationByName("Blink")->getFrames().size(), 2u);
}

} // namespace
} // namespace enginetest

namespace enginetest {
namespace {

// On a view with two pixels per point an image keeps one texel per pixel: its size in points
// halves, and a sheet frame shows the same texels as at factor 1.
TEST_F(SpriteSheetTest, ContentScaleFactorTurnsPixelsIntoPoints) {
    ASSERT_EQ(cache().addSpriteFramesWithFile("sheets/ships.plist"), 0); // no list: only the image
    struct Case {
        float factor;
        Size imageSize, frameSize;
    };
    for (const Case& c : {Case{1, {64, 32}, {16, 8}}, Case{2, {32, 16}, {8, 4}}}) {
        // The size in points stays the same and the size in pixels is multiplied; their ratio is
        // the content scale factor.
        director().setViewSize(Size(400, 600), Size(400 * c.factor, 600 * c.factor));
        Sprite* image = Sprite::create("sheets/ships.png");
        EXPECT_EQ(image->getContentSize(), c.imageSize) << c.factor;
        Texture2D* texture = TextureCache::getInstance().addImage("sheets/ships.png");
        // The rectangle is given in pixels, so at factor 2 these 16 x 8 texels make a sprite of 8
        // x 4 points.
        Sprite* frame = Sprite::createWithSpriteFrame(SpriteFrame::create(texture, Rect(16, 8, 16, 8)));
        EXPECT_EQ(frame->getContentSize(), c.frameSize) << c.factor;
        EXPECT_EQ(frame->getTextureRectInPixels(), Rect(16, 8, 16, 8)) << c.factor;
        Vertex quad[4];
        // The identity transform leaves the corners in the sprite's own points, so their distance
        // can be compared with the frame size directly.
        frame->buildQuad(AffineTransform(), 255, quad);
        EXPECT_FLOAT_EQ(quad[3].x - quad[0].x, c.frameSize.width) << c.factor;
        EXPECT_FLOAT_EQ(quad[0].u, 0.25f) << c.factor; // left edge: texel 16 of 64
        EXPECT_FLOAT_EQ(quad[0].v, 0.5f) << c.factor;  // bottom edge: row 16 of 32
    }
    // Back to one pixel per point, so that the factor of 2 does not reach later tests.
    director().setViewSize(Size(520, 800), Size(520, 800));
}

} // namespace
} // namespace enginetest
