// The road out of a battle through this layer's screens: the result panel's continue, the name
// entry the first time and the rank-up afterwards, and where each character dialog of the level
// flow leads once it is tapped.
#include "app/Loading.h"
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
        auto& frames = engine::SpriteFrameCache::getInstance();
        if (!frames.spriteFrameByName("level0_enemy_plane3_0.png")) app::loadSpriteSheets();
        for (const char* name : {"upgrade", "menu", "level", "plane"})
            fakeScreen(name);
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
        step(1);
    }
    // The running scene's layer as T, or nullptr.
    template <class T> static T* runningLayer() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (auto* t = dynamic_cast<engine::TransitionScene*>(scene)) scene = t->getInScene();
        return scene && !scene->getChildren().empty() ? dynamic_cast<T*>(scene->getChildren().front()) : nullptr;
    }
};

TEST_F(LevelFlowRoadTest, AWinThatUnlocksNothingGoesToTheNameEntryFirstAndToTheRankUpAfterwards) {
    BossBattleScene* battle = winLevel(3);
    ASSERT_FALSE(battle->m_bCharacterPending);
    tapContinue(battle);
    EXPECT_EQ(running(), "name");
    auto* entry = runningLayer<SetRankNameScene>();
    ASSERT_NE(entry, nullptr);
    tap(entry->button(SetRankNameScene::kOkTag));
    step(1);
    EXPECT_EQ(running(), "rankup");
    seconds(2.5f); // the cross-fade, then the boards and the continue button
    auto* rankUp = runningLayer<RankUpLayer>();
    ASSERT_NE(rankUp, nullptr);
    tap(rankUp->continueButton());
    step(1);
    EXPECT_EQ(running(), "level");

    tapContinue(winLevel(4)); // the next win
    EXPECT_EQ(running(), "rankup");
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
        EXPECT_EQ(running(), c.shown);
        if (c.mergeStage > 0) {
            auto* merge = runningLayer<MergePlaneScene>();
            ASSERT_NE(merge, nullptr);
            EXPECT_EQ(merge->stage(), c.mergeStage);
        }
    }
}

} // namespace
