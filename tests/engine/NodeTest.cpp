// The node tree: children order, tags, drawing order, bounding boxes and space conversions.
#include <functional>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/scene/Sprite.h"

namespace enginetest {
namespace {
using namespace engine;

using NodeTest = EngineTest;

// Lists the children in the order the parent keeps them, which is their drawing order. Comparing
// names instead of pointers makes a failed check readable.
std::vector<std::string> names(const Node* parent) {
    std::vector<std::string> out;
    for (const Node* child : parent->getChildren()) out.push_back(child->getName());
    return out;
}

// Until a parent or a RefPtr takes the node, only the pool holds it, so it has to be added or kept
// before the next step().
Node* named(const std::string& name) {
    Node* node = Node::create();
    node->setName(name);
    return node;
}

TEST_F(NodeTest, ChildrenByZOrderThenOrderOfAddition) {
    Node* parent = Node::create();
    Node* a = named("a");
    Node* b = named("b");
    // Children with equal z keep the order of addition: -1 is d, 0 is b then e, 1 is a then c.
    parent->addChild(a, 1);
    parent->addChild(b, 0);
    parent->addChild(named("c"), 1);
    parent->addChild(named("d"), -1);
    parent->addChild(named("e"), 0);
    EXPECT_EQ(names(parent), (std::vector<std::string>{"d", "b", "e", "a", "c"}));
    // A reordered child goes behind the others of its new z-order.
    parent->reorderChild(b, 1);
    EXPECT_EQ(names(parent), (std::vector<std::string>{"d", "e", "a", "c", "b"}));
    // -2 is below d's -1, so a moves to the very front, while the other four keep their order
    // among themselves.
    parent->reorderChild(a, -2);
    EXPECT_EQ(names(parent), (std::vector<std::string>{"a", "d", "e", "c", "b"}));
    EXPECT_EQ(a->getZOrder(), -2);
}

TEST_F(NodeTest, ManyChildrenOutOfOrderAndAFewAddedToASortedListAllFindTheirPlaces) {
    Node* parent = Node::create();
    std::vector<std::string> expected;
    // The z-orders run from 30 down to 1, the worst case for a list that sorts by insertion: each
    // new child belongs at the opposite end from where it was appended.
    for (int i = 0; i < 30; ++i) { // each goes in front of all before it
        parent->addChild(named(std::to_string(i)), 30 - i);
        expected.insert(expected.begin(), std::to_string(i));
    }
    EXPECT_EQ(names(parent), expected);
    parent->addChild(named("x"), 10);  // after "20", which has z 10 too
    parent->addChild(named("y"), 0);   // in front of all
    parent->addChild(named("z"), 100); // behind all
    // Child "20" has z 30 - 20 = 10 and stands at index 9, so "x" goes to index 10. This has to
    // come before "y" is put in front, which shifts all indices by one.
    expected.insert(expected.begin() + 10, "x");
    expected.insert(expected.begin(), "y");
    expected.push_back("z");
    EXPECT_EQ(names(parent), expected);
}

TEST_F(NodeTest, GetChildByTagFindsTheFirstInDrawingOrder) {
    Node* parent = Node::create();
    Node* back = named("back");
    Node* front = named("front");
    // The node added first has the higher z, so a lookup in order of addition would return the
    // wrong one of the two that share tag 42.
    parent->addChild(front, 5, 42);
    parent->addChild(back, 1, 42);
    parent->addChild(named("other"), 0, 7);
    EXPECT_EQ(parent->getChildByTag(42), back);
    EXPECT_EQ(parent->getChildByTag(99), nullptr);
    // Takes out a single node, the one a lookup would find, and leaves the other bearer of the tag
    // in place: three children become two.
    parent->removeChildByTag(42);
    EXPECT_EQ(parent->getChildByTag(42), front);
    EXPECT_EQ(parent->getChildrenCount(), 2u);
}

TEST_F(NodeTest, AddingIsRefusedForNullSelfAndNodesThatHaveAParent) {
    Node* parent = Node::create();
    Node* other = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    // The child stays with its first parent; it is not moved over. Adding a node to itself must be
    // refused because it would make the tree a cycle that no walk could leave.
    other->addChild(child);
    parent->addChild(nullptr);
    parent->addChild(parent);
    EXPECT_EQ(child->getParent(), parent);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    EXPECT_EQ(other->getChildrenCount(), 0u);
}

// A search of a tree for named nodes may keep its answer while the revision stays: so every
// change to a named node or to one with children moves it, and changes to nameless leaves do not.
TEST_F(NodeTest, NamedTreeRevisionMovesWithNamedNodesAndParentsOnly) {
    Scene* scene = runScene();
    Node* layer = Node::create();
    RefPtr<Node> leaf = Node::create();
    RefPtr<Node> panel = Node::create();
    panel->setName("panel");
    scene->addChild(layer);
    // This nameless child stays throughout, so the layer counts as a node with children even while
    // leaf and panel are out of the tree.
    layer->addChild(Node::create());
    // After this step, leaf and panel are held only by the tree and their RefPtrs. That lets
    // setting panel to null further down really free the node, which a reference left in the pool
    // would put off.
    step(); // the pool lets go of them
    struct Change {
        const char* what;
        std::function<void()> change;
        bool moves;
    };
    // The entries run in this order and build on each other: the panel has to be added before it
    // can be hidden, and removed before dropping the RefPtr frees it. Moving or leaving out an
    // entry changes what the later ones test.
    const std::vector<Change> changes{
        {"a nameless leaf is added", [&] { layer->addChild(leaf.get()); }, false},
        {"a nameless leaf is hidden", [&] { leaf->setVisible(false); }, false},
        {"a nameless leaf is reordered", [&] { layer->reorderChild(leaf.get(), 5); }, false},
        {"a nameless leaf is removed", [&] { leaf->removeFromParent(); }, false},
        {"a named node is added", [&] { layer->addChild(panel.get()); }, true},
        {"a named node is shown again unchanged", [&] { panel->setVisible(true); }, false},
        {"a named node is hidden", [&] { panel->setVisible(false); }, true},
        {"a named node is reordered", [&] { layer->reorderChild(panel.get(), 3); }, true},
        {"a node with children is hidden", [&] { layer->setVisible(false); }, true},
        {"a node is renamed", [&] { layer->setName("layer"); }, true},
        {"a named node is removed", [&] { panel->removeFromParentAndCleanup(false); }, true},
        {"a named node is freed", [&] { panel = nullptr; }, true},
        {"a node with children is removed", [&] { scene->removeAllChildren(); }, true},
    };
    for (const Change& c : changes) {
        // Only whether the counter changed is compared, not by how much, so one change may move it
        // several times.
        const uint64_t before = Node::namedTreeRevision();
        c.change();
        EXPECT_EQ(Node::namedTreeRevision() != before, c.moves) << c.what;
    }
}

TEST_F(NodeTest, DrawsNegativeZBeforeItsParentAndTheRestAfter) {
    RefPtr<Texture2D> texture = Texture2D::createWithPixels(4, 4, std::vector<uint8_t>(64, 255));
    Scene* scene = runScene();
    Sprite* parent = Sprite::createWithTexture(texture.get());
    parent->setPosition(100, 100);
    scene->addChild(parent);
    // Told apart by where they are: x = 10 * (index + 1) in the parent.
    const int zs[] = {2, -1, 0, -3};
    // Children are added with z 2, -1, 0, -3 and x 10, 20, 30, 40, so neither the order of
    // addition nor the position matches the drawing order.
    for (int i = 0; i < 4; ++i) {
        Sprite* child = Sprite::createWithTexture(texture.get());
        child->setPosition(10.0f * (i + 1), 0);
        parent->addChild(child, zs[i]);
    }
    RecordingRenderer renderer;
    director().setRenderer(&renderer);
    director().drawScene();
    // The renderer is a local, so the director has to let go of it before the test returns.
    director().setRenderer(nullptr);
    ASSERT_EQ(renderer.batches.size(), 5u);
    std::vector<float> xs;
    // By z the x positions come out as 40 and 20, then the parent, then 30 and 10. Adding 98 to
    // each child's x gives the expected list.
    for (const auto& b : renderer.batches) xs.push_back(RecordingRenderer::centre(b).x);
    // Parent content is 4x4 with anchor 0.5: its own quad centres on 100, children on 98 + x.
    EXPECT_EQ(xs, (std::vector<float>{138, 118, 100, 128, 108}));
}

TEST_F(NodeTest, InvisibleNodesAndTheirChildrenAreNotDrawn) {
    RefPtr<Texture2D> texture = Texture2D::createWithPixels(4, 4, std::vector<uint8_t>(64, 255));
    Scene* scene = runScene();
    Sprite* parent = Sprite::createWithTexture(texture.get());
    parent->addChild(Sprite::createWithTexture(texture.get()));
    scene->addChild(parent);
    // The child's own flag stays true, so an empty result shows that hiding a node stops the walk
    // before its children.
    parent->setVisible(false);
    RecordingRenderer renderer;
    director().setRenderer(&renderer);
    director().drawScene();
    director().setRenderer(nullptr);
    EXPECT_TRUE(renderer.batches.empty());
}

// --- geometry ---

struct BoxCase {
    // Also used as the last part of the test's name, so it has to be unique and made of letters,
    // digits or underscores, without spaces.
    const char* name;
    Vec2 anchor;
    float scaleX, scaleY, rotation;
    Rect expected; // for a 40 x 20 node at (100, 50)
};

// googletest finds this by argument-dependent lookup, so it has to be in BoxCase's namespace.
// Without it, a failing case would be printed as raw bytes.
void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

class BoundingBoxTable : public EngineTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(BoundingBoxTable, InParentSpace) {
    const BoxCase& c = GetParam();
    Node* node = Node::create();
    node->setContentSize({40, 20});
    node->setPosition(100, 50);
    node->setAnchorPoint(c.anchor);
    node->setScaleX(c.scaleX);
    node->setScaleY(c.scaleY);
    node->setRotation(c.rotation);
    // The box is the upright rectangle around the transformed node. Scaled by 2 and 0.5 about its
    // centre, 40 x 20 becomes 80 x 10 around (100, 50), so it starts at (60, 45). Turned by 90
    // about its corner, the 40 long edge points down and the 20 long one right: y runs from 10 to
    // 50 and x from 100 to 120.
    Rect box = node->boundingBox();
    // The rotated cases go through sine and cosine in floats, so exact equality would fail on
    // rounding.
    EXPECT_NEAR(box.origin.x, c.expected.origin.x, 1e-3);
    EXPECT_NEAR(box.origin.y, c.expected.origin.y, 1e-3);
    EXPECT_NEAR(box.size.width, c.expected.size.width, 1e-3);
    EXPECT_NEAR(box.size.height, c.expected.size.height, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Geometry, BoundingBoxTable,
    ::testing::Values(BoxCase{"AnchorAtOrigin", {0, 0}, 1, 1, 0, {100, 50, 40, 20}},
                      BoxCase{"AnchorCentred", {0.5f, 0.5f}, 1, 1, 0, {80, 40, 40, 20}},
                      BoxCase{"AnchorTopRight", {1, 1}, 1, 1, 0, {60, 30, 40, 20}},
                      BoxCase{"ScaledAroundTheAnchor", {0.5f, 0.5f}, 2, 0.5f, 0, {60, 45, 80, 10}},
                      BoxCase{"MirroredByNegativeScale", {0, 0}, -1, 1, 0, {60, 50, 40, 20}},
                      BoxCase{"QuarterTurnAroundTheCentre", {0.5f, 0.5f}, 1, 1, 90, {90, 30, 20, 40}},
                      // Clockwise: the node's +x edge points down.
                      BoxCase{"QuarterTurnClockwiseFromTheOrigin", {0, 0}, 1, 1, 90, {100, 10, 20, 40}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NodeTest, PositiveRotationIsClockwise) {
    Node* node = Node::create();
    node->setPosition(100, 100);
    node->setRotation(90);
    // With y pointing up, a clockwise quarter turn takes (10, 0) to (0, -10), which lands at (100,
    // 90). Turning the other way would give y = 110.
    Vec2 p = node->convertToWorldSpace({10, 0});
    EXPECT_NEAR(p.x, 100, 1e-4);
    EXPECT_NEAR(p.y, 90, 1e-4);
}

TEST_F(NodeTest, SpaceConversionsRoundTripThroughANestedTransform) {
    Node* root = Node::create();
    root->setPosition(30, -20);
    // The chain mixes rotation, uneven scaling, mirroring and an off-centre anchor, so matrices
    // multiplied in the wrong order would give another result.
    root->setScale(1.5f);
    root->setRotation(30);
    Node* middle = Node::create();
    middle->setContentSize({50, 80});
    middle->setAnchorPoint({0.25f, 0.75f});
    middle->setPosition(12, 40);
    middle->setScaleX(-0.5f);
    middle->setScaleY(2);
    middle->setRotation(-75);
    Node* leaf = Node::create();
    leaf->setPosition(7, 9);
    root->addChild(middle);
    middle->addChild(leaf);

    for (Vec2 p : {Vec2(0, 0), Vec2(100, -50), Vec2(-3.5f, 260), Vec2(1e3f, 1e3f)}) {
        // A round trip proves only that the two conversions undo each other; it would pass even if
        // both left out a parent. The checks after the loop pin down real positions for that
        // reason. The tolerance is wider here because points as large as 1000 lose more precision
        // in floats.
        Vec2 there = leaf->convertToWorldSpace(leaf->convertToNodeSpace(p));
        EXPECT_NEAR(there.x, p.x, 1e-2);
        EXPECT_NEAR(there.y, p.y, 1e-2);
    }
    // The leaf's origin is its position in the middle node's space.
    Vec2 leafOrigin = middle->convertToNodeSpace(leaf->convertToWorldSpace({0, 0}));
    // The leaf has no size, so its own anchor shifts nothing and its origin sits exactly at its
    // position.
    EXPECT_NEAR(leafOrigin.x, 7, 1e-3);
    EXPECT_NEAR(leafOrigin.y, 9, 1e-3);
    // AR: relative to the anchor (12.5, 60 in the middle node's content).
    Vec2 ar = middle->convertToNodeSpaceAR(middle->convertToWorldSpace({12.5f, 60}));
    // Measured from the anchor instead of the lower left corner, the anchor point itself has to
    // come out as zero.
    EXPECT_NEAR(ar.x, 0, 1e-3);
    EXPECT_NEAR(ar.y, 0, 1e-3);
}

TEST_F(NodeTest, LayersAndScenesIgnoreTheirAnchor) {
    Layer* layer = Layer::create();
    // A layer starts out as large as the window: 520 x 800, twice the centre (260, 400) used
    // below.
    EXPECT_EQ(layer->getContentSize(), director().getWinSize());
    layer->setPosition(10, 20);
    layer->setAnchorPoint({0.5f, 0.5f});
    // If the anchor counted, half the size would be taken off and the origin would land at (-250,
    // -380) instead of at the layer's position.
    Vec2 origin = layer->convertToWorldSpace({0, 0});
    EXPECT_NEAR(origin.x, 10, 1e-4);
    EXPECT_NEAR(origin.y, 20, 1e-4);
    EXPECT_NEAR(layer->boundingBox().origin.x, 10, 1e-4);
    // Scaling happens around the anchor, the origin moves accordingly.
    layer->setScale(0.5f);
    Vec2 centre = layer->convertToWorldSpace({260, 400});
    // The anchor point stays put under scaling, at 10 + 260 and 20 + 400. Scaling about the corner
    // instead would put it at (140, 220).
    EXPECT_NEAR(centre.x, 270, 1e-3);
    EXPECT_NEAR(centre.y, 420, 1e-3);

    Sprite* sprite = Sprite::create();
    sprite->setContentSize({40, 20});
    sprite->setPosition(10, 20);
    // The contrast: a sprite does honour its anchor, by default the centre, so its corner is half
    // its size away from its position: 10 - 20 and 20 - 10.
    Vec2 corner = sprite->convertToWorldSpace({0, 0});
    EXPECT_NEAR(corner.x, -10, 1e-4);
    EXPECT_NEAR(corner.y, 10, 1e-4);
}

TEST_F(NodeTest, MissingImagesGiveEmptySprites) {
    Scene* scene = runScene();
    Sprite* missing = Sprite::create("nowhere.png");
    // A missing file or frame still gives a node, so scene code can place it and go on without a
    // null check; it merely has no size and draws nothing.
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getContentSize(), Size());
    Sprite* missingFrame = Sprite::createWithSpriteFrameName("nothing.png");
    ASSERT_NE(missingFrame, nullptr);
    scene->addChild(missing);
    scene->addChild(missingFrame);
    RecordingRenderer renderer;
    director().setRenderer(&renderer);
    director().drawScene();
    director().setRenderer(nullptr);
    EXPECT_TRUE(renderer.batches.empty());
}

// What a scene uploads when it opens: everything that shows, at any opacity (a flash at 0 waits
// for a cue in play); under hidden nodes only sprite sheets, which anything may draw later.
TEST_F(NodeTest, CollectedTexturesLeaveOutImagesOnlyHiddenNodesDraw) {
    auto image = [] { return Texture2D::createWithPixels(2, 2, std::vector<uint8_t>(16, 255)); };
    // Plain pointers are enough because no step() runs in this test, so the pool does not let go
    // of the textures before the comparisons.
    Texture2D *shown = image(), *flash = image(), *panel = image(), *button = image(), *sheet = image();
    // Being used through a sprite frame is what sets this texture apart from the others, which
    // their sprites show whole. That makes it the one collected even under a hidden node.
    SpriteFrameCache::getInstance().addSpriteFrame(SpriteFrame::create(sheet, Rect(0, 0, 1, 1)), "frame");

    Node* root = Node::create();
    root->addChild(Sprite::createWithTexture(shown));
    Sprite* flashSprite = Sprite::createWithTexture(flash);
    flashSprite->setOpacity(0);
    root->addChild(flashSprite);
    Sprite* panelSprite = Sprite::createWithTexture(panel); // hidden, with shown children
    panelSprite->setVisible(false);
    panelSprite->addChild(Sprite::createWithTexture(button));
    panelSprite->addChild(Sprite::createWithSpriteFrameName("frame"));
    root->addChild(panelSprite);

    std::vector<Texture2D*> collected;
    root->collectTextures(collected);
    // Opacity 0 does not leave a texture out, but a hidden ancestor does: the button's sprite is
    // itself visible and is still skipped, as is the panel's own image. The sheet under the same
    // panel stays in.
    EXPECT_EQ(collected, (std::vector<Texture2D*>{shown, flash, sheet}));

    panelSprite->setVisible(true);
    // Emptied so that the second list holds only what this pass finds. With the panel shown, all
    // five come in drawing order, parent before children.
    collected.clear();
    root->collectTextures(collected);
    EXPECT_EQ(collected, (std::vector<Texture2D*>{shown, flash, panel, button, sheet}));
}

} // namespace
} // namespace enginetest
