// Boss attacks, the timing side: the shooting-timer cycle of each family and stage, the pattern
// timers with their phase counters and hold tests, and the burst starters that the second-life
// animation sequences call. The bullets of each run are in BossAttacksVolleys.cpp.
#include "battle/BossAttacks.h"

#include <iterator> // std::size

#include "battle/BossBattleScene.h"
#include "battle/EnemyPlane.h"

using namespace engine;
using P = BossPattern;

namespace {

// How a pattern run uses m_iShotPhase.
enum class Phase {
    None,   // not at all (or only reads it)
    Before, // += 1, then the run uses the new value
    After,  // the run uses the value, then += 1
    Always, // like After, but the count goes on while fire is held
};

struct PatternInfo {
    void (EnemyPlane::*timer)(float); // nullptr: fired directly (Fan1, the sequence volleys)
    Phase phase;
    bool held; // skips while a hold flag is set
};

// One row per BossPattern, in its order.
constexpr PatternInfo kPatterns[] = {
    {nullptr, Phase::None, true},                            // Fan1
    {&EnemyPlane::onBoss1Shooting1, Phase::Before, true},    // B1_1
    {&EnemyPlane::onBoss1Shooting2, Phase::After, true},     // B1_2
    {nullptr, Phase::Before, true},                          // B1_3
    {nullptr, Phase::Before, true},                          // B1_4
    {nullptr, Phase::None, true},                            // B1_5
    {&EnemyPlane::onBoss2Shooting1, Phase::None, true},      // B2_1
    {&EnemyPlane::onBoss2Shooting2, Phase::Before, true},    // B2_2
    {&EnemyPlane::onBoss2Shooting3, Phase::After, true},     // B2_3
    {&EnemyPlane::onBoss2Shooting4, Phase::After, true},     // B2_4
    {&EnemyPlane::onBoss2Shooting5, Phase::After, true},     // B2_5
    {&EnemyPlane::onBoss3Shooting1_1, Phase::None, true},    // B3_1_1
    {&EnemyPlane::onBoss3Shooting1_2, Phase::None, true},    // B3_1_2
    {&EnemyPlane::onBoss3Shooting1_3, Phase::None, true},    // B3_1_3
    {&EnemyPlane::onBoss3Shooting1_4, Phase::None, true},    // B3_1_4
    {&EnemyPlane::onBoss3Shooting1_5_1, Phase::After, true}, // B3_1_5_1
    {&EnemyPlane::onBoss3Shooting1_5_2, Phase::None, true},  // B3_1_5_2
    {&EnemyPlane::onBoss3Shooting1_6, Phase::None, true},    // B3_1_6
    {&EnemyPlane::onBoss3Shooting2_1, Phase::None, true},    // B3_2_1
    {&EnemyPlane::onBoss3Shooting2_2, Phase::None, true},    // B3_2_2
    {&EnemyPlane::onBoss3Shooting2_3, Phase::None, true},    // B3_2_3
    {&EnemyPlane::onBoss3Shooting2_4, Phase::None, true},    // B3_2_4
    {&EnemyPlane::onBoss3Shooting2_5, Phase::None, true},    // B3_2_5
    {&EnemyPlane::onBoss3Shooting2_6, Phase::None, true},    // B3_2_6
    {&EnemyPlane::onBoss4Shooting1_1, Phase::Always, true},  // B4_1_1
    {&EnemyPlane::onBoss4Shooting1_2, Phase::None, true},    // B4_1_2
    {&EnemyPlane::onBoss4Shooting1_3, Phase::None, false},   // B4_1_3
    {&EnemyPlane::onBoss4Shooting1_4, Phase::After, true},   // B4_1_4
    {&EnemyPlane::onBoss4Shooting2_1, Phase::None, true},    // B4_2_1
    {&EnemyPlane::onBoss4Shooting2_2, Phase::None, true},    // B4_2_2
    {&EnemyPlane::onBoss4Shooting2_3, Phase::None, true},    // B4_2_3
    {&EnemyPlane::onBoss4Shooting2_4, Phase::After, true},   // B4_2_4
    {&EnemyPlane::onBoss5Shooting1_1, Phase::None, true},    // B5_1_1
    {&EnemyPlane::onBoss5Shooting1_2, Phase::None, true},    // B5_1_2
    {&EnemyPlane::onBoss5Shooting1_3, Phase::After, true},   // B5_1_3
    {&EnemyPlane::onBoss5Shooting2_1, Phase::None, true},    // B5_2_1
    {&EnemyPlane::onBoss5Shooting2_2, Phase::None, true},    // B5_2_2
    {&EnemyPlane::onBoss5Shooting2_3, Phase::After, true},   // B5_2_3
    {&EnemyPlane::onBoss6Shooting1_1, Phase::None, true},    // B6_1_1
    {&EnemyPlane::onBoss6Shooting1_2, Phase::None, true},    // B6_1_2
    {&EnemyPlane::onBoss6Shooting1_3, Phase::None, true},    // B6_1_3
    {&EnemyPlane::onBoss6Shooting1_4, Phase::After, true},   // B6_1_4
    {&EnemyPlane::onBoss6Shooting1_5, Phase::After, true},   // B6_1_5
    {&EnemyPlane::onBoss6Shooting2_1, Phase::None, true},    // B6_2_1
    {&EnemyPlane::onBoss6Shooting2_4, Phase::After, true},   // B6_2_4
};
static_assert(std::size(kPatterns) == static_cast<size_t>(P::Count));

constexpr const PatternInfo& info(P p) {
    return kPatterns[static_cast<size_t>(p)];
}

// One step of a shooting-timer cycle: fire the family 1 fan of that step at once (runs 0), or
// start a pattern's timer for `runs` runs `interval` s apart (interval 0: one run next frame).
struct Step {
    int family;
    int stage; // m_iBossStage 1 or 2; 0 either
    int step;  // m_iShotCount mod the cycle length
    P pattern;
    int runs;
    float interval;
};

constexpr Step kCycles[] = {
    {1, 0, 1, P::Fan1, 0, 0},         {1, 0, 2, P::Fan1, 0, 0},           {1, 0, 3, P::Fan1, 0, 0},
    {1, 0, 4, P::Fan1, 0, 0},         {1, 0, 5, P::B1_1, 10, 0.1f},       {1, 0, 6, P::B1_2, 40, 0.1f},

    {2, 1, 1, P::B2_1, 2, 0.1f},      {2, 1, 2, P::B2_2, 20, 0.15f},      {2, 1, 5, P::B2_3, 20, 0.15f},
    {2, 1, 8, P::B2_4, 40, 0.15f},    {2, 2, 1, P::B2_2, 30, 0.15f},      {2, 2, 6, P::B2_3, 20, 0.15f},
    {2, 2, 8, P::B2_1, 2, 0.2f},      {2, 2, 9, P::B2_1, 2, 0.2f},        {2, 2, 11, P::B2_5, 3, 1.0f},
    {2, 2, 14, P::B2_3, 10, 0.15f},

    {3, 1, 1, P::B3_1_1, 5, 0.3f},    {3, 1, 3, P::B3_1_2, 4, 0.2f},      {3, 1, 4, P::B3_1_3, 3, 0.5f},
    {3, 1, 6, P::B3_1_4, 10, 0.3f},   {3, 1, 10, P::B3_1_5_1, 21, 0.15f}, {3, 1, 10, P::B3_1_5_2, 3, 1.0f},
    {3, 1, 13, P::B3_1_6, 20, 0.1f},

    {4, 1, 1, P::B4_1_1, 5, 0.3f},    {4, 1, 3, P::B4_1_2, 3, 0.8f},      {4, 1, 6, P::B4_1_3, 2, 0.4f},
    {4, 1, 8, P::B4_1_3, 2, 0.4f},    {4, 1, 10, P::B4_1_4, 10, 0.3f},    {4, 2, 1, P::B4_1_1, 5, 0.3f},
    {4, 2, 1, P::B4_2_1, 1, 0},       {4, 2, 4, P::B4_2_2, 3, 0.5f},      {4, 2, 6, P::B4_1_3, 2, 0.4f},
    {4, 2, 6, P::B4_2_3, 1, 0},       {4, 2, 8, P::B4_2_4, 20, 0.35f},

    {5, 1, 1, P::B5_1_1, 3, 0.3f},    {5, 1, 3, P::B5_1_2, 20, 0.1f},     {5, 1, 6, P::B5_1_3, 3, 0.3f},
    {5, 1, 8, P::B5_1_3, 3, 0.3f},

    {6, 1, 1, P::B6_1_1, 5, 0.15f},   {6, 1, 1, P::B6_1_2, 5, 0.15f},     {6, 1, 3, P::B6_1_3, 5, 0.5f},
    {6, 1, 8, P::B6_1_1, 5, 0.15f},   {6, 1, 8, P::B6_1_4, 21, 0.15f},    {6, 1, 12, P::B6_1_5, 21, 0.15f},
    {6, 2, 1, P::B6_2_1, 5, 0.15f},   {6, 2, 4, P::B6_1_5, 21, 0.15f},    {6, 2, 8, P::B6_1_3, 5, 0.5f},
    {6, 2, 12, P::B6_2_4, 21, 0.15f},
};

// The bursts of the second-life sequence call-backs of bosses 3, 9 and 5.
struct Starter {
    P pattern;
    int runs;
    float interval;
    bool held; // the starter itself does nothing while fire is held
};
constexpr Starter kBoss3Starters[] = {
    {P::B3_2_1, 5, 0.3f, false}, {P::B3_2_2, 1, 0, true}, {P::B3_2_3, 2, 0.1f, false},
    {P::B3_2_4, 2, 0.1f, false}, {P::B3_2_5, 1, 0, true}, {P::B3_2_6, 2, 0.5f, false},
};
constexpr Starter kBoss5Starters[] = {
    {P::B5_2_1, 10, 0.1f, false}, {P::B5_2_2, 10, 0.1f, false}, {P::B5_2_3, 10, 0.3f, false}};

} // namespace

int EnemyPlane::bossFamily(int boss) {
    constexpr int kFamily[] = {0, 1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 2, 6};
    return boss >= 1 && boss <= 12 ? kFamily[boss] : 0;
}

void EnemyPlane::onBossShootingStep() {
    if (!m_pScene || m_bBreakingUp) return;
    const int family = bossFamily(m_iPlaneNo - 100);
    const int stage = m_pScene->m_iBossStage;
    ++m_iShotCount;
    const int c = m_iShotCount % (family == 1 || family == 5 ? 10 : 15);
    for (const Step& row : kCycles) {
        if (row.family != family || row.step != c || (row.stage != 0 && row.stage != stage)) continue;
        if (row.runs == 0) {
            fire(bossVolley(P::Fan1, m_iWorldLevel, c, aircraftPosition(), m_pSprite->boundingBox().size,
                            m_pScene->playerPosition(), screenDiagonal()));
            continue;
        }
        // Bursts of families 2 to 6 start their phase afresh; of family 1 only the 40-run one
        // (the four-stream burst keeps stepping its colours).
        if (family != 1 || row.pattern == P::B1_2) m_iShotPhase = 0;
        startBurst(row.pattern, row.runs, row.interval);
    }
}

void EnemyPlane::startBurst(BossPattern pattern, int runs, float interval) {
    void (EnemyPlane::*timer)(float) = info(pattern).timer;
    if (!timer || runs < 1) return;
    unschedule(timer); // a burst started again runs its full count
    schedule(timer, interval, static_cast<unsigned>(runs - 1));
}

void EnemyPlane::stopBursts() {
    for (const PatternInfo& p : kPatterns) {
        if (p.timer) unschedule(p.timer);
    }
}

void EnemyPlane::shootPattern(BossPattern pattern) {
    const PatternInfo& p = info(pattern);
    int n = m_iShotPhase;
    if (p.phase == Phase::Always) ++m_iShotPhase;
    if ((p.held && fireHeld()) || !m_pScene || !m_pSprite || m_bBreakingUp) return;
    if (p.phase == Phase::Before) n = ++m_iShotPhase;
    std::vector<EnemyShot> shots =
        bossVolley(pattern, m_iWorldLevel, n, aircraftPosition(), m_pSprite->boundingBox().size,
                   m_pScene->playerPosition(), screenDiagonal());
    if (p.phase == Phase::After) ++m_iShotPhase;
    fire(shots);
}

// --- pattern timers and sequence volleys ---

void EnemyPlane::onBoss1Shooting1(float) {
    shootPattern(P::B1_1);
}
void EnemyPlane::onBoss1Shooting2(float) {
    shootPattern(P::B1_2);
}
void EnemyPlane::onBoss1Shooting3() {
    shootPattern(P::B1_3);
}
void EnemyPlane::onBoss1Shooting4() {
    shootPattern(P::B1_4);
}
void EnemyPlane::onBoss1Shooting5() {
    shootPattern(P::B1_5);
}
void EnemyPlane::onBoss2Shooting1(float) {
    shootPattern(P::B2_1);
}
void EnemyPlane::onBoss2Shooting2(float) {
    shootPattern(P::B2_2);
}
void EnemyPlane::onBoss2Shooting3(float) {
    shootPattern(P::B2_3);
}
void EnemyPlane::onBoss2Shooting4(float) {
    shootPattern(P::B2_4);
}
void EnemyPlane::onBoss2Shooting5(float) {
    shootPattern(P::B2_5);
}
void EnemyPlane::onBoss3Shooting1_1(float) {
    shootPattern(P::B3_1_1);
}
void EnemyPlane::onBoss3Shooting1_2(float) {
    shootPattern(P::B3_1_2);
}
void EnemyPlane::onBoss3Shooting1_3(float) {
    shootPattern(P::B3_1_3);
}
void EnemyPlane::onBoss3Shooting1_4(float) {
    shootPattern(P::B3_1_4);
}
void EnemyPlane::onBoss3Shooting1_5_1(float) {
    shootPattern(P::B3_1_5_1);
}
void EnemyPlane::onBoss3Shooting1_5_2(float) {
    shootPattern(P::B3_1_5_2);
}
void EnemyPlane::onBoss3Shooting1_6(float) {
    shootPattern(P::B3_1_6);
}
void EnemyPlane::onBoss3Shooting2_1(float) {
    shootPattern(P::B3_2_1);
}
void EnemyPlane::onBoss3Shooting2_2(float) {
    shootPattern(P::B3_2_2);
}
void EnemyPlane::onBoss3Shooting2_3(float) {
    shootPattern(P::B3_2_3);
}
void EnemyPlane::onBoss3Shooting2_4(float) {
    shootPattern(P::B3_2_4);
}
void EnemyPlane::onBoss3Shooting2_5(float) {
    shootPattern(P::B3_2_5);
}
void EnemyPlane::onBoss3Shooting2_6(float) {
    shootPattern(P::B3_2_6);
}
void EnemyPlane::onBoss4Shooting1_1(float) {
    shootPattern(P::B4_1_1);
}
void EnemyPlane::onBoss4Shooting1_2(float) {
    shootPattern(P::B4_1_2);
}
void EnemyPlane::onBoss4Shooting1_3(float) {
    shootPattern(P::B4_1_3);
}
void EnemyPlane::onBoss4Shooting1_4(float) {
    shootPattern(P::B4_1_4);
}
void EnemyPlane::onBoss4Shooting2_1(float) {
    shootPattern(P::B4_2_1);
}
void EnemyPlane::onBoss4Shooting2_2(float) {
    shootPattern(P::B4_2_2);
}
void EnemyPlane::onBoss4Shooting2_3(float) {
    shootPattern(P::B4_2_3);
}
void EnemyPlane::onBoss4Shooting2_4(float) {
    shootPattern(P::B4_2_4);
}
void EnemyPlane::onBoss5Shooting1_1(float) {
    shootPattern(P::B5_1_1);
}
void EnemyPlane::onBoss5Shooting1_2(float) {
    shootPattern(P::B5_1_2);
}
void EnemyPlane::onBoss5Shooting1_3(float) {
    shootPattern(P::B5_1_3);
}
void EnemyPlane::onBoss5Shooting2_1(float) {
    shootPattern(P::B5_2_1);
}
void EnemyPlane::onBoss5Shooting2_2(float) {
    shootPattern(P::B5_2_2);
}
void EnemyPlane::onBoss5Shooting2_3(float) {
    shootPattern(P::B5_2_3);
}
void EnemyPlane::onBoss6Shooting1_1(float) {
    shootPattern(P::B6_1_1);
}
void EnemyPlane::onBoss6Shooting1_2(float) {
    shootPattern(P::B6_1_2);
}
void EnemyPlane::onBoss6Shooting1_3(float) {
    shootPattern(P::B6_1_3);
}
void EnemyPlane::onBoss6Shooting1_4(float) {
    shootPattern(P::B6_1_4);
}
void EnemyPlane::onBoss6Shooting1_5(float) {
    shootPattern(P::B6_1_5);
}
void EnemyPlane::onBoss6Shooting2_1(float) {
    shootPattern(P::B6_2_1);
}
void EnemyPlane::onBoss6Shooting2_4(float) {
    shootPattern(P::B6_2_4);
}

// --- burst starters of the second-life sequences ---

void EnemyPlane::startSequenceBurst(int boss, int index) {
    const Starter& s = boss == 3 ? kBoss3Starters[index] : kBoss5Starters[index];
    if (s.held && fireHeld()) return;
    m_iShotPhase = 0;
    startBurst(s.pattern, s.runs, s.interval);
}

void EnemyPlane::callBoss3Shooting2_1() {
    startSequenceBurst(3, 0);
}
void EnemyPlane::callBoss3Shooting2_2() {
    startSequenceBurst(3, 1);
}
void EnemyPlane::callBoss3Shooting2_3() {
    startSequenceBurst(3, 2);
}
void EnemyPlane::callBoss3Shooting2_4() {
    startSequenceBurst(3, 3);
}
void EnemyPlane::callBoss3Shooting2_5() {
    startSequenceBurst(3, 4);
}
void EnemyPlane::callBoss3Shooting2_6() {
    startSequenceBurst(3, 5);
}
void EnemyPlane::callBoss5Shooting2_1() {
    startSequenceBurst(5, 0);
}
void EnemyPlane::callBoss5Shooting2_2() {
    startSequenceBurst(5, 1);
}
void EnemyPlane::callBoss5Shooting2_3() {
    startSequenceBurst(5, 2);
}
