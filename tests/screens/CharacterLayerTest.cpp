// The character dialog: the slide-in, and where a tap on it leads for every scene type.
#include "app/OverlayHost.h"
#include "engine/scene/Label.h"
#include "screens/CharacterLayer.h"
#include "tests/screens/SceneFixture.h"

namespace {

class CharacterLayerTest : public SceneTest {
protected:
    // A running scene with a stand-in host, and a dialog opened over it through the registry.
    CharacterLayer* openOver(const std::string& message) {
        engine::Scene* scene = engine::Scene::create();
        scene->setName("host");
        m_host = engine::createNode<gametest::StandInHost>();
        scene->addChild(m_host.get());
        run(scene);
        return static_cast<CharacterLayer*>(app::openOverlay("character", m_host.get(), 70, message));
    }
    // Kept alive so that what it recorded can be read after a tap left its scene.
    engine::RefPtr<gametest::StandInHost> m_host;
};

TEST_F(CharacterLayerTest, TheWomanAndHerMessageSlideInFromTheRight) {
    CharacterLayer* dialog = openOver("Welcome,\nFighter 2 is unlocked .");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getZOrder(), 70);
    auto* label = find<engine::Label>(dialog);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Welcome,\nFighter 2 is unlocked .");
    EXPECT_FLOAT_EQ(label->getPositionX(), 1.3f * W); // off the screen to the right
    seconds(0.5f);
    EXPECT_NEAR(label->getPositionX(), 0.3f * W, 0.01f);
    EXPECT_NEAR(label->getPositionY(), 0.65f * H, 0.01f);
    engine::Node* woman = nullptr;
    for (engine::Node* child : dialog->getChildren())
        if (child->getAnchorPoint() == engine::Vec2(1, 0)) woman = child;
    ASSERT_NE(woman, nullptr);
    EXPECT_NEAR(woman->getPositionX(), W, 0.01f); // its right edge on the screen's
    EXPECT_EQ(woman->getPositionY(), 0);
}

// Under the message a "tap to continue" cue slides in with it and glows on and off; the merge
// screen's first message breaks into even lines in the dialog's box, its own breaks kept.
TEST_F(CharacterLayerTest, ACueSaysATapGoesOnAndTheMessageBreaksIntoEvenLines) {
    // The desktop's default window, where the box is narrower than the message's lines.
    engine::Director::getInstance()->setViewSize({405, 720}, {405, 720});
    app::setScreenMetrics({405, 720}, {405, 720});
    const std::string message = "Fighter 1 was unlocked.\nPlease go to the battlefield\nto unlock all fighters.";
    CharacterLayer* dialog = openOver(message);
    engine::Sprite* cue = dialog->cue();
    ASSERT_NE(cue, nullptr);
    EXPECT_GT(cue->getContentSize().width, 0) << "the cue's picture is missing";
    auto* label = find<engine::Label>(dialog);
    seconds(0.5f);
    EXPECT_NEAR(cue->getPositionX(), label->getPositionX(), 0.01f);
    EXPECT_LT(cue->getPositionY() + cue->boundingBox().size.height / 2, label->boundingBox().getMinY() + 1);
    int opacities[2] = {256, -1}; // lowest, highest over two glows
    for (int i = 0; i < 150; ++i) {
        step(1);
        opacities[0] = std::min<int>(opacities[0], cue->getOpacity());
        opacities[1] = std::max<int>(opacities[1], cue->getOpacity());
    }
    EXPECT_LT(opacities[0], 128);
    EXPECT_EQ(opacities[1], 255);

    std::vector<std::string> lines;
    for (const auto& line : label->getLines())
        lines.push_back(line.text);
    const std::vector<std::string> even = {"Fighter 1", "was unlocked.", "Please go to", "the battlefield",
                                           "to unlock all fighters."};
    EXPECT_EQ(lines, even);
}

TEST_F(CharacterLayerTest, ATapLeadsWhereTheSceneTypeSays) {
    for (const char* name : {"upgrade", "menu", "level"})
        standIn(name);
    struct Row {
        int sceneType;
        const char* shown; // the running screen after the tap
        bool hostResumes;  // the host was handed the input back
        bool closes;
    };
    const Row rows[] = {
        {1, "host", true, true},     {2, "host", true, true},    {4, "upgrade", false, true},
        {5, "host", true, true},     {6, "host", true, true},    {7, "menu", false, true},
        {10, "host", true, true},    {11, "host", true, true},   {12, "host", true, true},
        {13, "level", false, true},  {3, "host", false, false},  {0, "host", false, false},
        {8, "host", false, false},
    };
    for (const Row& row : rows) {
        g_iSceneType = row.sceneType;
        CharacterLayer* dialog = openOver("message");
        ASSERT_NE(dialog, nullptr);
        seconds(0.5f);
        tap(engine::Vec2(W / 2, H / 2));
        EXPECT_EQ(shownName(), row.shown) << row.sceneType;
        EXPECT_EQ(m_host->closed, row.hostResumes ? std::vector<std::string>{"character"} : std::vector<std::string>{})
            << row.sceneType;
        if (row.shown == std::string("host")) {
            EXPECT_EQ(find<CharacterLayer>(m_host.get()) == nullptr, row.closes) << row.sceneType;
        }
    }
}

// The daily gift answers the hand-back by removing itself, and the dialog with it.
TEST_F(CharacterLayerTest, AHostThatRemovesItselfOnTheHandBackTakesTheDialogAlong) {
    class SelfRemovingHost : public engine::Layer, public app::OverlayHost {
    public:
        void onOverlayClosed(const std::string&) override { removeFromParentAndCleanup(true); }
    };
    engine::Scene* scene = run(engine::Scene::create());
    auto* gift = engine::createNode<SelfRemovingHost>();
    scene->addChild(gift);
    g_iSceneType = 5;
    ASSERT_NE(app::openOverlay("character", gift, 70, "Day 2"), nullptr);
    tap(engine::Vec2(W / 2, H / 2));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

} // namespace
