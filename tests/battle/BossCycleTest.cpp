// The shooting-timer cycles of the bosses as whole tables: for each family and life, which runs
// start a burst and how many runs it has at which interval (read off the steps at which bullets
// appear), and the four fans of family 1 with every heading.
#include <cmath>
#include <set>
#include <vector>

#include "tests/battle/BossFixture.h"

using engine::Vec2;

using BossCycle = BossTest;

namespace {

float wrap(float degrees) {
    return std::fmod(degrees + 720.0f, 360.0f);
}

// The steps after the start of a burst at which its runs fire: "×runs every interval s" means
// the first run one interval after the start.
std::set<int> burstSteps(int runs, float interval) {
    std::set<int> steps;
    for (int k = 1; k <= runs; ++k)
        steps.insert(static_cast<int>(engine::Scheduler::secondsToSteps(static_cast<float>(k) * interval) + 0.5));
    return steps;
}

// Steps the battle through the burst (and a while after it) and returns the steps at which new
// bullets appeared.
std::set<int> firingSteps(BossBattleScene* battle, int runs, float interval) {
    std::set<int> firing;
    long long fired = battle->m_iEnemyBulletsFired;
    const int span = *burstSteps(runs, interval).rbegin() + 30;
    for (int n = 1; n <= span; ++n) {
        engine::Director::getInstance()->step();
        if (battle->m_iEnemyBulletsFired != fired) firing.insert(n);
        fired = battle->m_iEnemyBulletsFired;
    }
    return firing;
}

} // namespace

// Family 1's inline volleys, steps 1 to 4: six bullets each, with these headings.
TEST_F(BossCycle, FamilyOneFiresItsFourFansWithEveryHeading) {
    const float fans[4][6] = {{235, 230, 225, 220, 215, 210},
                              {210, 205, 200, 195, 190, 185},
                              {150, 145, 140, 135, 130, 125},
                              {175, 170, 165, 160, 155, 150}};
    for (int run = 1; run <= 4; ++run) {
        SCOPED_TRACE(run);
        BossBattleScene* battle = startSilent(1);
        EnemyPlane* boss = placeBoss(battle, 1);
        boss->m_iShotCount = run - 1;
        boss->onTimerEnemyShooting(0);
        ASSERT_EQ(battle->m_arrEnemyBullets.size(), 6u);
        for (size_t i = 0; i < 6; ++i)
            EXPECT_NEAR(wrap(battle->m_arrEnemyBullets[i]->getRotation() + 180), fans[run - 1][i], 0.01f) << i;
        TearDown();
        SetUp();
    }
}

// "×n every t s": n runs in all, the first t seconds after the start. Rows of one family and
// life that start one burst each, by the run that starts it.
TEST_F(BossCycle, BurstsHaveTheirRunsAndIntervals) {
    struct Row {
        int boss, stage, run;
        int runs;
        float interval;
    };
    const Row rows[] = {
        {1, 1, 5, 10, 0.1f},  {1, 1, 6, 40, 0.1f},
        {2, 1, 1, 2, 0.1f},   {2, 1, 2, 20, 0.15f},  {2, 1, 5, 20, 0.15f}, {2, 1, 8, 40, 0.15f},
        {2, 2, 1, 30, 0.15f}, {2, 2, 6, 20, 0.15f},  {2, 2, 8, 2, 0.2f},   {2, 2, 11, 3, 1.0f},
        {2, 2, 14, 10, 0.15f},
        {3, 1, 1, 5, 0.3f},   {3, 1, 3, 4, 0.2f},    {3, 1, 4, 3, 0.5f},   {3, 1, 6, 10, 0.3f},
        {3, 1, 13, 20, 0.1f},
        {4, 1, 1, 5, 0.3f},   {4, 1, 3, 3, 0.8f},    {4, 1, 6, 2, 0.4f},   {4, 1, 10, 10, 0.3f},
        {4, 2, 4, 3, 0.5f},   {4, 2, 8, 20, 0.35f},
        {5, 1, 1, 3, 0.3f},   {5, 1, 3, 20, 0.1f},   {5, 1, 6, 3, 0.3f},
        {6, 1, 3, 5, 0.5f},   {6, 1, 12, 21, 0.15f},
        {6, 2, 1, 5, 0.15f},  {6, 2, 4, 21, 0.15f},  {6, 2, 8, 5, 0.5f},   {6, 2, 12, 21, 0.15f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "boss " << row.boss << " life " << row.stage << " run " << row.run);
        BossBattleScene* battle = startSilent(row.boss);
        EnemyPlane* boss = placeBoss(battle, row.boss);
        battle->m_iBossStage = row.stage;
        boss->m_iShotCount = row.run - 1;
        boss->onTimerEnemyShooting(0);
        EXPECT_EQ(firingSteps(battle, row.runs, row.interval), burstSteps(row.runs, row.interval));
        TearDown();
        SetUp();
    }
}

// The second-life starters of bosses 3 and 5 (the sequence call-backs): runs and interval of
// the burst each one starts.
TEST_F(BossCycle, SecondLifeStartersStartTheirBursts) {
    struct Row {
        int boss;
        void (EnemyPlane::*starter)();
        int runs;
        float interval;
    };
    const Row rows[] = {
        {3, &EnemyPlane::callBoss3Shooting2_1, 5, 0.3f},  {3, &EnemyPlane::callBoss3Shooting2_3, 2, 0.1f},
        {3, &EnemyPlane::callBoss3Shooting2_4, 2, 0.1f},  {3, &EnemyPlane::callBoss3Shooting2_6, 2, 0.5f},
        {5, &EnemyPlane::callBoss5Shooting2_1, 10, 0.1f}, {5, &EnemyPlane::callBoss5Shooting2_2, 10, 0.1f},
        {5, &EnemyPlane::callBoss5Shooting2_3, 10, 0.3f},
    };
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "boss " << row.boss << " starter row " << index++);
        BossBattleScene* battle = startSilent(row.boss);
        EnemyPlane* boss = placeBoss(battle, row.boss);
        battle->m_iBossStage = 2;
        (boss->*row.starter)();
        EXPECT_EQ(firingSteps(battle, row.runs, row.interval), burstSteps(row.runs, row.interval));
        TearDown();
        SetUp();
    }
}
