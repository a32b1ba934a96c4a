// The frame step's own rules: achievements by score and upgrades, background wrap and scroll,
// and where each kind of projectile leaves the screen.
#include "tests/battle/BattleFixture.h"

using engine::Vec2;

namespace {

// Calls the battle's frame step directly with update(0) and checks what one call changes in the
// achievement flags, the background tiles and the projectile lists. Each check sets up its state,
// runs a single step and compares. The score, the gun level and the flags are globals that outlive
// a battle, so the test that sets them clears the flags first and zeroes the other two at the end.
class FrameStepTest : public BattleTest {};

TEST_F(FrameStepTest, ScoreAndUpgradeAchievementsAreRaisedOnce) {
    for (int& flag : g_iAchievementItemFlag)
        flag = 0;
    g_iScore = 150000;
    g_iLevel_Gun = 10;
    g_iAchievementItemFlag[19] = 2; // already collected: stays as it is
    BossBattleScene* battle = startBattle(1);
    battle->update(0);
    EXPECT_EQ(g_iAchievementItemFlag[16], 1);
    EXPECT_EQ(g_iAchievementItemFlag[17], 0);
    EXPECT_EQ(g_iAchievementItemFlag[19], 2);
    EXPECT_EQ(g_iAchievementItemFlag[22], 1);
    EXPECT_EQ(g_iAchievementItemFlag[26], 0);
    g_iScore = 0;
    g_iLevel_Gun = 0;
}

// A tile just below -0.5 H is lifted by two screen heights and still scrolls one unit in that
// call: -0.5 H - 1 becomes 1.5 H - 1 - unit. The scroll is a fixed amount per frame, since it
// happens with an elapsed time of 0.
TEST_F(FrameStepTest, BackgroundWrapsThenScrollsInTheSameFrame) {
    BossBattleScene* battle = startBattle(1);
    engine::Node* tile = battle->m_arrBackground.front().get();
    const float unit = getY(799);
    tile->setPositionY(-0.5f * H - 1);
    battle->update(0);
    EXPECT_NEAR(tile->getPositionY(), 1.5f * H - 1 - unit, 1e-3);
    tile->setPositionY(-0.5f * H);
    battle->update(0);
    EXPECT_NEAR(tile->getPositionY(), -0.5f * H - unit, 1e-3); // not below yet: no wrap
}

TEST_F(FrameStepTest, ProjectilesLeaveAtTheirOwnEdges) {
    struct Case {
        const char* name;
        // A pointer to member picks the list under test, so one loop body serves five different
        // lists.
        BossBattleScene::NodeList BossBattleScene::*list;
        Vec2 at;
        bool kept;
    };
    const Case cases[] = {
        {"main bullet at 1.2 H", &BossBattleScene::m_arrMainBullets, {100, 1.2f * H}, true},
        {"main bullet above 1.2 H", &BossBattleScene::m_arrMainBullets, {100, 1.2f * H + 1}, false},
        {"main bullet below the screen", &BossBattleScene::m_arrMainBullets, {100, -50}, true},
        {"wingman bullet right of the screen", &BossBattleScene::m_arrChildBullets, {W + 1, 100}, false},
        {"enemy bullet at 1.4 H", &BossBattleScene::m_arrEnemyBullets, {100, 1.4f * H}, true},
        {"enemy bullet above 1.5 H", &BossBattleScene::m_arrEnemyBullets, {100, 1.5f * H + 1}, false},
        {"enemy bullet below 0", &BossBattleScene::m_arrEnemyBullets, {100, -1}, false},
        {"missile above the screen", &BossBattleScene::m_arrMissiles, {100, H + 1}, false},
        {"wingman missile left of the screen", &BossBattleScene::m_arrChildMissiles, {-1, 100}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BossBattleScene* battle = startBattle(1);
        battle->m_bFreeze = true;
        auto* node = engine::Sprite::create();
        node->setPosition(c.at);
        battle->addChild(node);
        (battle->*c.list).emplace_back(node);
        battle->update(0);
        const auto& list = battle->*c.list;
        EXPECT_EQ(std::find(list.begin(), list.end(), node) != list.end(), c.kept);
        // A dropped projectile must leave the scene as well as its list, or it would stay drawn
        // with nothing moving it.
        EXPECT_EQ(node->getParent() != nullptr, c.kept);
    }
}

} // namespace
