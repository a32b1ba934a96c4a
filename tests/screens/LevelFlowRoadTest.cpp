// The road out of a battle through this layer's screens: the result panel's continue, the name
// entry the first time and the rank-up afterwards, and where each character dialog of the level
// flow leads once it is tapped.
#include "battle/BossBattleScene.h"
#include "screens/CharacterLayer.h"
#include "screens/MergePlaneScene.h"
#include "screens/RankUpLayer.h"
#include "screens/SetRankNameScene.h"
#include "tests/screens/SceneFixture.h"

namespace {

class LevelFlowRoadTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        for (const char* name : {"upgrade", "menu", "level", "plane"})
            standIn(name);
        g_bTutorial0 = g_bTutorial1 = g_bTutorial2 = 1; // no first-flight hints
    }

    // A battle of `level` (the newest one reached) that has just been won: the result panel is up.
    BossBattleScene* winLevel(int level) {
        g_iBossWorldLevel = level;
        g_iBestBossWorldLevel = level;
        g_bBossBattle = false;
        engine::Scene* scene = run(BossBattleScene::scene());
        auto* battle = static_cast<BossBattleScene*>(scene->getChildren().front());
        battle->unschedule(&BossBattleScene::onTimerEnemyAppear);
        battle->onShowWin(0);
        return battle;
    }
    static void tapContinue(BossBattleScene* battle) {
        tap(static_cast<engine::MenuItem*>(battle->m_pResultPanelMenu->getChildren().front()));
    }
};

TEST_F(LevelFlowRoadTest, AWinThatUnlocksNothingGoesToTheNameEntryFirstAndToTheRankUpAfterwards) {
    BossBattleScene* battle = winLevel(3);
    ASSERT_FALSE(battle->m_bCharacterPending);
    tapContinue(battle);
    EXPECT_EQ(shownName(), "name");
    auto* entry = shownLayer<SetRankNameScene>();
    ASSERT_NE(entry, nullptr);
    tap(entry->button(SetRankNameScene::kOkTag));
    EXPECT_EQ(shownName(), "rankup");
    seconds(2.5f); // the cross-fade, then the boards and the continue button
    auto* rankUp = shownLayer<RankUpLayer>();
    ASSERT_NE(rankUp, nullptr);
    tap(rankUp->continueButton());
    EXPECT_EQ(shownName(), "level");

    tapContinue(winLevel(4)); // the next win
    EXPECT_EQ(shownName(), "rankup");
}

TEST_F(LevelFlowRoadTest, EachDialogOfTheLevelFlowLeadsWhereItsSceneTypeSays) {
    struct Case {
        int won;         // 0: the game is lost
        const char* shown;
        int mergeStage;  // when the merge screen shows
    };
    const Case cases[] = {
        {1, "upgrade", 0}, // "You can upgrade fighter."
        {2, "merge", 1},   // fighter 2
        {5, "menu", 0},    // challenge mode
        {6, "merge", 2},   // fighter 3
        {10, "merge", 3},  // fighter 4
        {12, "upgrade", 0}, // the first campaign is over
        {0, "level", 0},   // game over
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.won);
        g_bAllLevelPassed = false;
        g_iAllLevelPassedCount = 0;
        for (int i = 1; i < kPlaneTypes; ++i)
            g_bMyPlaneUnLockState[i] = false;
        bBossUnlocked = false;
        if (c.won > 0) {
            winLevel(c.won);
        } else {
            g_iBossWorldLevel = 4;
            engine::Scene* scene = run(BossBattleScene::scene());
            static_cast<BossBattleScene*>(scene->getChildren().front())->onGameEnd(nullptr);
        }
        seconds(1.6f); // the dialog comes a second after the result panel and slides in
        EXPECT_NE(find<CharacterLayer>(engine::Director::getInstance()->getRunningScene()), nullptr);
        tap(engine::Vec2(W / 2, H / 2));
        step(2);
        EXPECT_EQ(shownName(), c.shown);
        if (c.mergeStage > 0) {
            auto* merge = shownLayer<MergePlaneScene>();
            ASSERT_NE(merge, nullptr);
            EXPECT_EQ(merge->stage(), c.mergeStage);
        }
    }
}

} // namespace
