// Particle systems: reading definitions (and surviving bad ones), emission and lifetime,
// duration and auto-removal, the three position types, motion, drawing and the private generator.
#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/scene/ParticleSystem.h"

namespace enginetest {
namespace {
using namespace engine;
using Definition = ParticleSystem::Definition;

// One particle per step, living 0.5 s, standing still where it is born.
Definition steadyDefinition() {
    Definition d;
    // The limit sits well above the 30 particles that 60 per second and half a second of life keep
    // alive, so the rate sets the count unless a test lowers the limit.
    d.maxParticles = 100;
    d.emissionRate = 60;
    d.life = 0.5f;
    d.startColor = d.finishColor = {1, 1, 1, 1};
    d.startSize = 10;
    return d;
}

// Each test gets a running scene, attaches systems with add(), advances time with step() and reads
// the outcome either from the system's counters or from the quads that draw() records.
class ParticleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
    }
    // The returned pointer is not an owning one. A test that looks at a system after it has left
    // the scene holds it in a RefPtr.
    ParticleSystem* add(const Definition& d, Node* parent = nullptr) {
        ParticleSystem* system = ParticleSystem::createWithDefinition(d);
        (parent ? parent : scene)->addChild(system);
        return system;
    }
    // Draws the whole scene, so the batches of every attached system come back together. The
    // renderer lives on this stack frame, which is why the director has to let go of it before the
    // function returns.
    std::vector<RecordingRenderer::Batch> draw() {
        RecordingRenderer renderer;
        director().setRenderer(&renderer);
        director().drawScene();
        director().setRenderer(nullptr);
        return renderer.batches;
    }
    Scene* scene = nullptr;
};

TEST_F(ParticleTest, EmitsAtItsRateUpToTheLimitAndParticlesDieAfterTheirLife) {
    ParticleSystem* system = add(steadyDefinition());
    step(10);
    EXPECT_EQ(system->getParticleCount(), 10u);
    // Sixty steps have now passed and a particle lasts 30 of them, so about the last 30 born are
    // alive. The tolerance of one allows for rounding when the step times are summed up to the
    // life.
    step(50);
    EXPECT_NEAR(system->getParticleCount(), 30.0, 1.0) << "life 0.5 s at one per step";
    // Lowering the limit has to drop surplus live particles at once: the count is checked with no
    // step in between.
    system->setTotalParticles(12);
    EXPECT_EQ(system->getParticleCount(), 12u);
    // Thirty steps are one full lifetime, so particles die and are replaced meanwhile, and the
    // count must still come back to exactly the limit.
    step(30);
    EXPECT_EQ(system->getParticleCount(), 12u);
    EXPECT_EQ(draw().size(), 12u);
}

TEST_F(ParticleTest, DurationEndsEmissionAndAutoRemovalTakesTheFinishedSystemAway) {
    Definition d = steadyDefinition();
    // A quarter of a second is 15 steps: emission is still on after the first 10 and over after
    // 20.
    d.duration = 0.25f;
    // The references keep both systems alive, so that getParent() can still be asked once the
    // scene has dropped one of them.
    RefPtr<ParticleSystem> kept = add(d);
    RefPtr<ParticleSystem> removed = add(d);
    removed->setAutoRemoveOnFinish(true);
    step(10);
    EXPECT_TRUE(kept->isActive());
    step(10);
    EXPECT_FALSE(kept->isActive());
    EXPECT_GT(kept->getParticleCount(), 0u);
    EXPECT_EQ(removed->getParent(), scene) << "still showing its last particles";
    // The last particle is born around step 15 and dies around step 45, so at step 60 both systems
    // have run empty.
    step(40);
    EXPECT_TRUE(kept->isFinished());
    EXPECT_EQ(kept->getParent(), scene);
    EXPECT_EQ(removed->getParent(), nullptr);
    // Setting the flag after the end must work too, so the check for removal cannot be tied to the
    // moment the last particle dies.
    kept->setAutoRemoveOnFinish(true); // long finished
    step(1);
    EXPECT_EQ(kept->getParent(), nullptr);
}

TEST_F(ParticleTest, StopAndReset) {
    ParticleSystem* system = add(steadyDefinition());
    step(10);
    system->stopSystem();
    EXPECT_FALSE(system->isActive());
    // The oldest particle is now 15 steps old, half its life, so all ten must remain and none may
    // be added.
    step(5);
    EXPECT_EQ(system->getParticleCount(), 10u) << "live particles go on";
    step(40);
    EXPECT_EQ(system->getParticleCount(), 0u);
    // A reset switches emission back on and starts from zero: five steps give five particles.
    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    step(5);
    EXPECT_EQ(system->getParticleCount(), 5u);
}

// The emitter at (10, 0) in a parent at (100, 100) emits one still particle; then the emitter
// moves by (50, 0) and the parent by (0, 30).
struct PositionCase {
    // Becomes the suffix of the generated test's name, so it has to be unique and made of
    // characters GoogleTest accepts there.
    const char* name;
    ParticleSystem::PositionType type;
    Vec2 expected; // where the particle is drawn
};

// GoogleTest finds this overload through the argument's namespace, so it must stay beside the
// struct. Without it a failure would show the raw bytes of the case.
void PrintTo(const PositionCase& c, std::ostream* os) { *os << c.name; }

// Uses WithParamInterface because the fixture already brings in the GoogleTest base class;
// TestWithParam would add a second one.
class PositionTypeTable : public ParticleTest, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(PositionTypeTable, WhereParticlesStayWhenTheEmitterMoves) {
    Definition d = steadyDefinition();
    // With one slot and a long life, the particle measured at the end is the one born before the
    // move. A later one would start at the new emitter position and hide the difference between
    // the types.
    d.maxParticles = 1;
    d.life = 10;
    Node* parent = Node::create();
    parent->setPosition(100, 100);
    scene->addChild(parent);
    ParticleSystem* system = add(d, parent);
    system->setPosition(10, 0);
    system->setPositionType(GetParam().type);
    // The particle is born here, at (100 + 10, 100 + 0) = (110, 100) in the world.
    step();
    ASSERT_EQ(system->getParticleCount(), 1u);
    system->setPosition(60, 0);
    parent->setPosition(100, 130);
    step();
    auto batches = draw();
    ASSERT_EQ(batches.size(), 1u);
    Vec2 at = RecordingRenderer::centre(batches[0]);
    EXPECT_NEAR(at.x, GetParam().expected.x, 1e-3);
    EXPECT_NEAR(at.y, GetParam().expected.y, 1e-3);
}

// From the birth point (110, 100), Free ignores both moves, Relative takes the parent's 30 upwards
// and gives (110, 130), and Grouped takes the emitter's 50 to the right as well and gives (160,
// 130).
INSTANTIATE_TEST_SUITE_P(
    Particles, PositionTypeTable,
    ::testing::Values(PositionCase{"FreeStaysInTheWorld", ParticleSystem::PositionType::Free, {110, 100}},
                      PositionCase{"RelativeFollowsTheParent", ParticleSystem::PositionType::Relative, {110, 130}},
                      PositionCase{"GroupedFollowsTheEmitter", ParticleSystem::PositionType::Grouped, {160, 130}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticleTest, FreeParticlesLeaveATrailBehindAMovingEmitter) {
    Definition d = steadyDefinition();
    // The position type is left at its default, so this also checks that a new system drops its
    // particles into the world.
    ParticleSystem* system = add(d);
    for (int i = 0; i < 10; ++i) {
        // The emitter moves before the step, so the particle of round i is born at x = 10 * i. Ten
        // steps are fewer than a lifetime, so all ten are still there to draw.
        system->setPosition(10.0f * i, 0);
        step();
    }
    auto batches = draw();
    ASSERT_EQ(batches.size(), 10u);
    std::vector<float> xs;
    for (const auto& b : batches) xs.push_back(RecordingRenderer::centre(b).x);
    // Sorting keeps the test independent of the order in which particles are stored and drawn.
    std::sort(xs.begin(), xs.end());
    for (int i = 0; i < 10; ++i) EXPECT_NEAR(xs[i], 10.0f * i, 1e-3);
}

TEST_F(ParticleTest, SpeedAngleAndGravityMoveParticles) {
    Definition d = steadyDefinition();
    d.maxParticles = 1;
    d.life = 10;
    d.speed = 60;
    d.angle = 90; // up
    ParticleSystem* rising = add(d);
    // The same definition is altered for the second system, which relies on the first one having
    // taken its own copy. With no speed, the angle left over from above has no effect.
    d.speed = 0;
    d.gravity = {0, -100};
    ParticleSystem* falling = add(d);
    falling->setPosition(200, 400);
    step(60);
    ASSERT_EQ(rising->getParticleCount(), 1u);
    auto batches = draw();
    ASSERT_EQ(batches.size(), 2u);
    // Batches follow the order in which the systems were added to the scene.
    Vec2 up = RecordingRenderer::centre(batches[0]);
    Vec2 down = RecordingRenderer::centre(batches[1]);
    EXPECT_NEAR(up.x, 0, 1e-3);
    // The tolerance covers movement in discrete steps: one step is a whole point at this speed.
    EXPECT_NEAR(up.y, 60, 1.5); // one second at 60 points/s
    EXPECT_NEAR(down.x, 200, 1e-3);
    // Half of 100 times one second squared is 50 points of fall.
    EXPECT_NEAR(down.y, 400 - 50, 1.5); // g t^2 / 2
}

TEST_F(ParticleTest, RadiusModeCirclesTheSource) {
    Definition d = steadyDefinition();
    d.maxParticles = 1;
    d.life = 10;
    d.mode = ParticleSystem::EmitterMode::Radius;
    // Equal radii keep the particle at one distance, so only its angle changes.
    d.maxRadius = d.minRadius = 40;
    d.rotatePerSecond = 90;
    d.angle = 0;
    ParticleSystem* system = add(d);
    system->setPosition(100, 100);
    step();
    // Subtracting the emitter's position leaves the offset from the centre of the circle, from
    // which both radius and angle can be read.
    Vec2 first = RecordingRenderer::centre(draw().at(0)) - Vec2(100, 100);
    step(60);
    Vec2 later = RecordingRenderer::centre(draw().at(0)) - Vec2(100, 100);
    EXPECT_NEAR(first.length(), 40, 1e-2);
    EXPECT_NEAR(later.length(), 40, 1e-2);
    float turned = std::atan2(later.y, later.x) - std::atan2(first.y, first.x);
    // atan2 jumps from pi to -pi, so a turn across that line comes out a full circle too small:
    // from 170 to -100 degrees gives -270, and adding 360 gives 90. A turn the wrong way would end
    // up at 270 and fail.
    if (turned < 0) turned += 6.2831853f;
    EXPECT_NEAR(turned, 1.5707963f, 1e-2) << "a quarter turn in one second";
}

TEST_F(ParticleTest, DrawsPremultipliedQuadsInThePremultipliedFormOfItsBlend) {
    Definition d = steadyDefinition();
    d.maxParticles = 1;
    d.life = 10;
    d.startColor = d.finishColor = {1, 0.5f, 0, 0.5f};
    d.blend = blend::additive; // straight-alpha additive, as definitions state it
    ParticleSystem* additive = add(d);
    d.blend = blend::premultiplied;
    ParticleSystem* over = add(d);
    over->setOpacity(51);
    step();
    auto batches = draw();
    ASSERT_EQ(batches.size(), 2u);
    // The getter keeps reporting the blend as it was set, while the batch uses a source factor of
    // one. The vertex colours already carry the alpha, and a source-alpha factor would apply it
    // twice.
    EXPECT_EQ(additive->getBlendFunc(), blend::additive);
    EXPECT_EQ(batches[0].blend, (BlendFunc{blend::one, blend::one}));
    EXPECT_EQ(batches[1].blend, blend::premultiplied);
    EXPECT_EQ(batches[0].texture, nullptr);
    const Vertex& v = batches[0].vertices[0];
    // Red is 1 * 0.5 * 255 = 127.5, rounded to 128; green is 0.5 * 0.5 * 255 = 63.75, rounded to
    // 64.
    EXPECT_EQ(v.r, 128);
    EXPECT_EQ(v.g, 64);
    EXPECT_EQ(v.b, 0);
    EXPECT_EQ(v.a, 128);
    // Opacity 51 of 255 is 0.2, so alpha is 0.5 * 0.2 * 255 = 25.5, rounded to 26.
    EXPECT_EQ(batches[1].vertices[0].a, 26) << "the node's opacity scales the particles";
    float width = batches[0].vertices[1].x - batches[0].vertices[0].x;
    EXPECT_NEAR(width, 10, 1e-4);
}

TEST_F(ParticleTest, OwnGeneratorIsReproducibleAndLeavesLrand48Alone) {
    Definition d = steadyDefinition();
    // The variances make every birth use random numbers; without them two runs would agree
    // whatever the seed.
    d.angleVariance = 180;
    d.speed = 50;
    d.speedVariance = 30;
    d.sourcePositionVariance = {20, 20};
    // Takes the system out of the scene after reading it, so that the second run's draw does not
    // contain the first run's particles.
    auto positions = [&](ParticleSystem* s) {
        std::vector<float> out;
        for (const auto& b : draw()) out.push_back(RecordingRenderer::centre(b).x);
        s->removeFromParent();
        return out;
    };
    // Notes the first number after this seed, then rewinds the generator. If the particles took
    // even one number from it, the later lrand48() would return a different one.
    srand48(1234);
    long expected = lrand48();
    srand48(1234);
    ParticleSystem* first = add(d);
    // The seed has to be set before the first step, because the random values are used when
    // particles are born.
    first->setRandomSeed(7);
    step(20);
    std::vector<float> a = positions(first);
    EXPECT_EQ(lrand48(), expected);
    ParticleSystem* second = add(d);
    second->setRandomSeed(7);
    step(20);
    EXPECT_EQ(positions(second), a);
    // Guards against two empty lists passing as equal.
    EXPECT_EQ(a.size(), 20u);
}

// --- definitions from property lists ---

// A particle list with the given key/value elements.
std::string particlePlist(const std::string& body) {
    // The XML declaration must be the very first thing in the text, so the body, which begins with
    // a line break, goes in after the header.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n" + body + "</dict>\n</plist>\n";
}

class ParticlePlistTest : public ParticleTest {
protected:
    void SetUp() override {
        ParticleTest::SetUp();
        // File names in these tests resolve against the temporary folder, where each test writes
        // the lists and images it needs.
        FileUtils::getInstance().setSearchPaths({assets.path()});
    }
    TempAssets assets;
};

TEST_F(ParticlePlistTest, ReadsEveryValueAndTheTextureNextToTheList) {
    // The image shares the folder "fx" with the list, which names it without a folder. It is found
    // only if the name is resolved relative to the list, not to the search path.
    assets.writePng("fx/glow.png", 8, 8);
    assets.write("fx/trail.plist", particlePlist(R"(
        <key>maxParticles</key><integer>60</integer>
        <key>angle</key><real>270</real> <key>angleVariance</key><real>15</real>
        <key>duration</key><real>-1</real>
        <key>blendFuncSource</key><integer>770</integer> <key>blendFuncDestination</key><integer>1</integer>
        <key>startColorRed</key><real>1</real> <key>startColorGreen</key><real>0.85</real>
        <key>startColorBlue</key><real>0.4</real> <key>startColorAlpha</key><real>1</real>
        <key>startColorVarianceAlpha</key><real>0.1</real>
        <key>finishColorRed</key><real>1</real> <key>finishColorGreen</key><real>0.25</real>
        <key>finishColorBlue</key><real>0.05</real> <key>finishColorAlpha</key><real>0</real>
        <key>startParticleSize</key><real>18</real> <key>startParticleSizeVariance</key><real>4</real>
        <key>finishParticleSize</key><real>-1</real>
        <key>sourcePositionx</key><real>3</real> <key>sourcePositiony</key><real>-2</real>
        <key>sourcePositionVariancex</key><real>2</real> <key>sourcePositionVariancey</key><real>1</real>
        <key>emitterType</key><integer>0</integer>
        <key>gravityx</key><real>5</real> <key>gravityy</key><real>-9</real>
        <key>speed</key><real>40</real> <key>speedVariance</key><real>15</real>
        <key>radialAcceleration</key><real>-3</real> <key>tangentialAcceleration</key><real>7</real>
        <key>particleLifespan</key><real>0.4</real> <key>particleLifespanVariance</key><real>0.1</real>
        <key>rotationStart</key><real>10</real> <key>rotationEnd</key><real>-30</real>
        <key>rotationIsDir</key><true/>
        <key>textureFileName</key><string>glow.png</string>
    )"));
    // Capturing starts before the list is read, since that is when complaints would be logged.
    LogCapture log;
    ParticleSystem* system = ParticleSystem::create("fx/trail.plist");
    EXPECT_TRUE(log.lines().empty());
    const Definition& d = system->getDefinition();
    EXPECT_EQ(d.maxParticles, 60u);
    EXPECT_FLOAT_EQ(d.angle, 270);
    EXPECT_FLOAT_EQ(d.angleVariance, 15);
    EXPECT_EQ(d.duration, ParticleSystem::kDurationInfinity);
    EXPECT_EQ(d.blend, blend::additive);
    EXPECT_FLOAT_EQ(d.startColor.g, 0.85f);
    EXPECT_FLOAT_EQ(d.startColorVariance.a, 0.1f);
    EXPECT_FLOAT_EQ(d.finishColor.b, 0.05f);
    EXPECT_FLOAT_EQ(d.finishColor.a, 0);
    EXPECT_FLOAT_EQ(d.startSize, 18);
    EXPECT_FLOAT_EQ(d.startSizeVariance, 4);
    // The list's -1 is a marker for "same as the start size", not a size, and has to survive
    // reading unchanged.
    EXPECT_EQ(d.finishSize, ParticleSystem::kSizeEqualToStart);
    EXPECT_EQ(d.sourcePosition, Vec2(3, -2));
    EXPECT_EQ(d.sourcePositionVariance, Vec2(2, 1));
    EXPECT_EQ(d.mode, ParticleSystem::EmitterMode::Gravity);
    EXPECT_EQ(d.gravity, Vec2(5, -9));
    EXPECT_FLOAT_EQ(d.speed, 40);
    EXPECT_FLOAT_EQ(d.speedVariance, 15);
    EXPECT_FLOAT_EQ(d.radialAccel, -3);
    EXPECT_FLOAT_EQ(d.tangentialAccel, 7);
    EXPECT_FLOAT_EQ(d.life, 0.4f);
    EXPECT_FLOAT_EQ(d.lifeVariance, 0.1f);
    EXPECT_FLOAT_EQ(d.rotationStart, 10);
    EXPECT_FLOAT_EQ(d.rotationEnd, -30);
    EXPECT_TRUE(d.rotationIsDir);
    // 60 particles / 0.4 s = 150 per second.
    EXPECT_FLOAT_EQ(d.emissionRate, 150) << "maxParticles / particleLifespan when the list has no rate";
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTexture()->getPixelsWide(), 8);

    scene->addChild(system);
    step(30);
    EXPECT_GT(system->getParticleCount(), 0u);
    auto batches = draw();
    ASSERT_EQ(batches.size(), system->getParticleCount());
    EXPECT_EQ(batches[0].texture, system->getTexture());
}

TEST_F(ParticlePlistTest, ExplicitEmissionRateAndRadiusMode) {
    assets.write("ring.plist", particlePlist(R"(
        <key>maxParticles</key><integer>10</integer> <key>particleLifespan</key><real>2</real>
        <key>emissionRate</key><real>3.5</real> <key>emitterType</key><integer>1</integer>
        <key>maxRadius</key><real>80</real> <key>maxRadiusVariance</key><real>5</real>
        <key>minRadius</key><real>10</real>
        <key>rotatePerSecond</key><real>45</real> <key>rotatePerSecondVariance</key><real>4</real>
    )"));
    // Deriving the rate would give 10 / 2 = 5, so 3.5 shows that a rate in the list takes
    // precedence.
    const Definition& d = ParticleSystem::create("ring.plist")->getDefinition();
    EXPECT_FLOAT_EQ(d.emissionRate, 3.5f);
    EXPECT_EQ(d.mode, ParticleSystem::EmitterMode::Radius);
    EXPECT_FLOAT_EQ(d.maxRadius, 80);
    EXPECT_FLOAT_EQ(d.maxRadiusVariance, 5);
    EXPECT_FLOAT_EQ(d.minRadius, 10);
    EXPECT_FLOAT_EQ(d.rotatePerSecond, 45);
    EXPECT_FLOAT_EQ(d.rotatePerSecondVariance, 4);
}

TEST_F(ParticlePlistTest, NumbersOutOfRangeStayInRange) {
    assets.write("wild.plist", particlePlist(R"(
        <key>maxParticles</key><real>1e300</real> <key>particleLifespan</key><real>1</real>
        <key>blendFuncSource</key><real>-1e300</real> <key>blendFuncDestination</key><string>1e300</string>
        <key>emitterType</key><real>nan</real> <key>startParticleSize</key><real>1e300</real>
    )"));
    // Converting a double that does not fit the target integer is undefined in C++, so the reader
    // has to limit such values before the cast.
    LogCapture log;
    const Definition& d = ParticleSystem::create("wild.plist")->getDefinition();
    EXPECT_EQ(d.maxParticles, 100000u);
    // Only the particle limit is worth a log line; the other values are corrected silently.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("maxParticles"), std::string::npos) << log.lines()[0];
    EXPECT_EQ(d.blend.src, ParticleSystem::Definition().blend.src) << "a negative enumerant keeps the default";
    // The number was written in a string element, so text is parsed as a number and limited in the
    // same way.
    EXPECT_EQ(d.blend.dst, static_cast<uint32_t>(INT_MAX));
    // NaN compares false with everything and needs its own way out; here it ends up as the gravity
    // mode.
    EXPECT_EQ(d.mode, ParticleSystem::EmitterMode::Gravity);
    EXPECT_EQ(d.startSize, FLT_MAX);
}

struct BadParticleCase {
    const char* name;
    const char* contents; // nullptr: no file at all
};

void PrintTo(const BadParticleCase& c, std::ostream* os) { *os << c.name; }

class BadParticlePlist : public ParticlePlistTest, public ::testing::WithParamInterface<BadParticleCase> {};

TEST_P(BadParticlePlist, GivesAnEmptySystemAndOneLogLine) {
    // A null entry writes nothing, so the load meets a missing file.
    if (GetParam().contents) assets.write("bad.plist", GetParam().contents);
    LogCapture log;
    ParticleSystem* system = ParticleSystem::create("bad.plist");
    // Even a failed load returns a node, so callers can attach and position it without a check.
    ASSERT_NE(system, nullptr);
    scene->addChild(system);
    system->setPosition(100, 100);
    // A second of steps shows that the empty system stays idle. The log is counted after these
    // steps and the draw, so a message repeated every frame would fail the test.
    step(60);
    EXPECT_EQ(system->getTotalParticles(), 0u);
    EXPECT_EQ(system->getParticleCount(), 0u);
    EXPECT_FALSE(system->isActive());
    EXPECT_TRUE(draw().empty());
    EXPECT_EQ(log.lines().size(), 1u);
}

// The cases fail at different depths: no file, text cut off inside a tag, a well-formed list whose
// root is no dictionary, an element type that lists do not have, and text that is not XML.
INSTANTIATE_TEST_SUITE_P(
    Particles, BadParticlePlist,
    ::testing::Values(BadParticleCase{"Missing", nullptr},
                      BadParticleCase{"Truncated", "<?xml version=\"1.0\"?><plist><dict><key>maxParticles</key><int"},
                      BadParticleCase{"ArrayRoot", "<plist><array><integer>1</integer></array></plist>"},
                      BadParticleCase{"UnknownElement", "<plist><dict><key>angle</key><angle>1</angle></dict></plist>"},
                      BadParticleCase{"NotXml", "maxParticles = 50"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticlePlistTest, EmbeddedTextureIsLoggedOnceAndDrawnWithoutTexture) {
    assets.write("embedded.plist", particlePlist(R"(
        <key>maxParticles</key><integer>5</integer> <key>particleLifespan</key><real>1</real>
        <key>textureImageData</key><string>H4sIAAAAAAAAA+3BMQEAAADCoPVPbQwfoAAAAAAAAAAAAAAAAAAAAIC3AYbSVKsAQAAA</string>
    )"));
    LogCapture log;
    ParticleSystem* one = ParticleSystem::create("embedded.plist");
    // The same list is loaded twice to show that the notice is not repeated for every system made
    // from it.
    ParticleSystem* two = ParticleSystem::create("embedded.plist");
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(one->getTexture(), nullptr);
    EXPECT_EQ(two->getTexture(), nullptr);
    scene->addChild(one);
    // The derived rate is 5 / 1 s, so half a second is enough for about two particles to be born
    // without the image.
    step(30);
    EXPECT_GT(one->getParticleCount(), 0u);
}

TEST_F(ParticlePlistTest, MissingTextureFileDrawsPlainQuads) {
    assets.write("lost.plist", particlePlist(R"(
        <key>maxParticles</key><integer>5</integer> <key>particleLifespan</key><real>1</real>
        <key>startParticleSize</key><real>4</real> <key>startColorAlpha</key><real>1</real>
        <key>textureFileName</key><string>nowhere.png</string>
    )"));
    LogCapture log;
    ParticleSystem* system = ParticleSystem::create("lost.plist");
    EXPECT_EQ(log.lines().size(), 1u);
    scene->addChild(system);
    step(30);
    auto batches = draw();
    // Stops here if nothing was drawn, since the next line reads the first batch.
    ASSERT_FALSE(batches.empty());
    EXPECT_EQ(batches[0].texture, nullptr);
}

} // namespace
} // namespace enginetest
