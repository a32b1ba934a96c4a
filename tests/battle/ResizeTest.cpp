// A change of the view's size during a battle (a window resized, a phone's surface turned): the
// HUD is laid out as a battle started at the new size lays it out, running or paused, and the
// battlefield follows the new screen with the battle's state kept.
#include <map>
#include <sstream>

#include "engine/scene/Menu.h"
#include "tests/battle/HudFixture.h"

namespace {

using namespace engine;

// Where each HUD node is and how it is scaled, by a name for the message of a mismatch.
std::map<std::string, std::string> hudOf(BossBattleScene* battle) {
    std::map<std::string, std::string> hud;
    auto note = [&](const std::string& what, const Node* node) {
        if (!node) return;
        std::ostringstream text;
        text.precision(5);
        text << std::fixed << "at (" << node->getPositionX() << ", " << node->getPositionY() << ") scale ("
             << node->getScaleX() << ", " << node->getScaleY() << ")" << (node->isVisible() ? "" : " hidden");
        hud[what] = text.str();
    };
    note("pause button", battle->m_pPauseItem);
    note("support button", battle->m_pSupportItem);
    note("shield button", battle->m_pShieldItem);
    note("top bar", battle->m_pTopPad);
    note("pause panel", battle->m_pPausePanel);
    note("dimming", battle->m_pBlackAlpha);
    note("message box", battle->m_pMsgBox);
    note("shield arrow", battle->m_pTutorial1Arrow);
    note("support arrow", battle->m_pTutorial2Arrow);
    note("warning", battle->m_pWarningSprite);
    note("boss bar", battle->m_pBossHPFrame);
    note("max-mode bar", battle->m_pBestStateFrame);
    // The digits of the score (700..), the diamonds (500..), the stocks (800.., 900..) and the
    // spare-life icons (1000.., z 50).
    for (Node* child : battle->getChildren()) {
        const int tag = child->getTag();
        if ((tag >= 500 && tag < 1000) || (tag >= 1000 && tag < 1010 && child->getZOrder() == 50))
            note("tag " + std::to_string(tag), child);
    }
    return hud;
}

class ResizeTest : public HudBattleTest {
protected:
    void SetUp() override {
        HudBattleTest::SetUp();
        g_iScore = 12345;
        g_iDiamonds = 678;
        g_iSupports = 3;
        g_iShields = 12;
        g_iLife = 4;
    }

    static void setView(Size size) {
        Director::getInstance()->setViewSize(size, size); // the application follows it
    }
};

TEST_F(ResizeTest, TheHudAfterAResizeIsTheHudOfABattleStartedAtThatSize) {
    GameApplication application; // lays the game out again when the view changes size
    const struct {
        Size from, to;
        bool paused;
    } cases[] = {
        {{405, 720}, {480, 1040}, false}, // 9:16 to 9:20
        {{405, 720}, {600, 800}, true},   // to 3:4, under the pause panel
        {{600, 800}, {450, 1000}, false}, // 3:4 to 9:20
        {{480, 1040}, {405, 720}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.width << "x" << c.from.height << " to " << c.to.width << "x"
                                        << c.to.height << (c.paused ? ", paused" : ""));
        Director::getInstance()->reset();
        setView(c.from);
        ASSERT_EQ(winSize, c.from);
        BossBattleScene* resized = startFlying(1);
        if (c.paused) resized->onPause(nullptr);
        step(1);
        setView(c.to);
        ASSERT_EQ(winSize, c.to);
        EXPECT_FLOAT_EQ(fScaleN, std::min(c.to.width / 520, c.to.height / 800));
        const auto afterResize = hudOf(resized);
        EXPECT_EQ(resized->m_pPausePanel->isVisible(), c.paused) << "the pause holds through the resize";

        Director::getInstance()->reset();
        BossBattleScene* fresh = startFlying(1);
        if (c.paused) fresh->onPause(nullptr);
        step(1);
        EXPECT_EQ(afterResize, hudOf(fresh));
    }
}

TEST_F(ResizeTest, TheBattlefieldFollowsTheNewScreen) {
    GameApplication application;
    setView({405, 720});
    BossBattleScene* battle = startFlying(1);
    EnemyPlane* enemy = addEnemy(battle, Vec2(getX(260), getY(200)));
    Sprite* aircraft = battle->m_pMyPlane->m_pMainPlane->m_pSprite;
    auto onScreen = [](Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); };
    const Vec2 plane = onScreen(aircraft);
    const float planeScale = aircraft->getScaleX();
    setView({600, 800});
    // The enemy's body and the aircraft keep their places on the screen, in proportion, and
    // the aircraft takes the new uniform scale.
    EXPECT_NEAR(onScreen(enemy->m_pSprite).x, getX(260), 0.01f);
    EXPECT_NEAR(onScreen(enemy->m_pSprite).y, getY(200), 0.01f);
    EXPECT_NEAR(onScreen(aircraft).x, plane.x * 600 / 405, 0.01f);
    EXPECT_NEAR(onScreen(aircraft).y, plane.y * 800 / 720, 0.01f);
    EXPECT_NEAR(aircraft->getScaleX(), planeScale / (405.0f / 520), 1e-4f);
    step(30); // and the battle runs on
    EXPECT_FALSE(battle->m_bPaused);
}

// The ground and the haze over it are stretched to the screen: from a screen of the design's
// shape (one scale for both axes) to a narrower one each keeps the stretch of its new screen.
TEST_F(ResizeTest, TheGroundAndItsHazeStayStretchedToTheScreen) {
    GameApplication application;
    setView({520, 800});
    BossBattleScene* battle = startFlying(1);
    setView({405, 720});
    for (auto* list : {&battle->m_arrBackground, &battle->m_arrHazeFar, &battle->m_arrHazeNear})
        for (auto& node : *list) {
            EXPECT_NEAR(node->getScaleX(), 405.0f / 520, 1e-4f);
            EXPECT_NEAR(node->getScaleY(), 720.0f / 800, 1e-4f);
        }
}

} // namespace
