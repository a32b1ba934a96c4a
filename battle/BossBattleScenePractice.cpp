// A practice battle (app/Practice.h): the ordinary battle with a PRACTICE badge on its HUD, the
// boss practice starting at the level's boss wave, and instead of the result panel or the
// continue offer an end panel with the time, the hits taken and the score of the run, RETRY
// (the same practice again), BACK TO MAP and REPLAYS (the recorded battles). Leaving the battle by any way ends its practice,
// which puts the game's state back as it was before it.
#include <algorithm>
#include <cstdlib> // lrand48

#include "app/Practice.h"
#include "app/Screens.h"
#include "battle/BattleEnv.h"
#include "battle/BossBattleScene.h"
#include "battle/MyPlane.h"
#include "battle/WaveTables.h"
#include "bridge/Rewards.h"
#include "engine/assets/Texture2D.h"
#include "engine/audio/Audio.h"
#include "engine/core/Director.h"

using namespace engine;

namespace {

constexpr int kBadgeZ = 50;           // with the top bar and the stock numbers
constexpr int kPanelZ = 61, kNumbersZ = 62;
constexpr int kTimeTag = 2400, kHitsTag = 2420, kScoreTag = 2440; // digits, ten tags each
// The figures' column (design x, its centre) and their rows (design y), as the panel's picture
// lays them out; the time's colon is painted at the column's centre.
constexpr int kFiguresX = 365;
constexpr int kTimeY = 342, kHitsY = 397, kScoreY = 452;
// The buttons, in fractions of the panel (x from its left, y from its bottom): RETRY and BACK TO
// MAP side by side, REPLAYS centred in the band between them and the figures.
const Vec2 kRetryAt(0.27f, 0.11f), kBackToMapAt(0.73f, 0.11f), kReplaysAt(0.5f, 0.25f);

// The boss practice starts the level's list at its boss: the last code before the end of the row.
int bossWaveIndex(int level) {
    const auto& row = waves::kLevelWaves[static_cast<size_t>(std::clamp(level, 1, waves::kLevelCount) - 1)];
    int boss = 0;
    for (int i = 0; i < waves::kListLength && row[static_cast<size_t>(i)] != 0; ++i)
        if (waves::isBossCode(row[static_cast<size_t>(i)])) boss = i;
    return boss;
}

} // namespace

void BossBattleScene::initPractice() {
    m_pPracticeBadge = battle::makeSprite("BattleScene/practice_badge.png");
    CommonUtiles::setAdjustScale(m_pPracticeBadge);
    m_pPracticeBadge->setPosition(getX(260), getY(782)); // between the two stock buttons
    addChild(m_pPracticeBadge, kBadgeZ);

    if (g_iPractice != app::kBossPractice) return;
    m_iWaveIndex = bossWaveIndex(g_iBossWorldLevel);
    // As the boss rush does for an aircraft at low power, two power-ups come with the boss.
    const int power = m_pMyPlane ? m_pMyPlane->m_pMainPlane->m_iLevel : 1;
    if (power > 2) return;
    const float W = winSize.width, H = winSize.height;
    for (int i = 0; i < 2; ++i) {
        const long r5 = lrand48() % 5;
        const long r7 = lrand48() % 7;
        addPowerUpItem(Vec2(W / 2 + W / 8 * static_cast<float>(r5 - 2), H / 2 + H / 15 * static_cast<float>(r7 - 3)));
    }
}

void BossBattleScene::showPracticeEnd(bool won) {
    if (m_pPracticePanel) return;
    const float W = winSize.width, H = winSize.height;
    m_bClockStopped = true;
    Audio::get().stopBackgroundMusic();

    updateRunStats();
    RunStats& stats = runStats();
    stats.result = won ? "won" : "lost";
    stats.decided = true;

    if (m_pMyPlane && m_pMyPlane->m_pMainPlane->m_iLevel == 5) m_pBestStateFrame->setVisible(false);
    m_pHudMenu->setEnabled(false);
    m_pPauseMenu->setEnabled(false);
    m_pBlackAlpha->setVisible(true);

    m_pPracticePanel = battle::makeSprite("BattleScene/practice_result.png");
    CommonUtiles::setNormalScale(m_pPracticePanel);
    m_pPracticePanel->setPosition(W * 0.5f, H * 0.5f);
    addChild(m_pPracticePanel, kPanelZ);
    const Size size = m_pPracticePanel->getContentSize();
    m_pPracticeMenu = Menu::create();
    m_pPracticeMenu->setPosition(0, 0);
    const struct {
        const char* picture;
        void (BossBattleScene::*callback)(Ref*);
        Vec2 at;
    } buttons[] = {
        {"BattleScene/practice_retry.png", &BossBattleScene::onPracticeRetry, kRetryAt},
        {"BattleScene/practice_map.png", &BossBattleScene::onPracticeBackToMap, kBackToMapAt},
        {"BattleScene/practice_replays.png", &BossBattleScene::onPracticeReplays, kReplaysAt},
    };
    for (const auto& b : buttons) {
        MenuItemSprite* item = app::makeButton(b.picture, this, b.callback);
        item->setPosition(b.at.x * size.width, b.at.y * size.height);
        m_pPracticeMenu->addChild(item);
    }
    m_pPracticePanel->addChild(m_pPracticeMenu, kPanelZ);

    // The time as minutes:seconds about the painted colon, the seconds always two digits.
    const int seconds = practiceSeconds();
    Texture2D* strip = TextureCache::getInstance().addImage("big_score.png");
    const float cell = app::digitCellWidth(strip), gap = cell * 0.55f;
    const float x = getX(kFiguresX), y = getY(kTimeY);
    app::drawDigits(this, strip, seconds / 60, Vec2(x - gap - cell * 0.5f, y), cell + 1, kNumbersZ, kTimeTag);
    // The seconds' two digits from kTimeTag + 7, units first as every number's, the tens' zero too.
    app::drawDigits(this, strip, seconds % 10, Vec2(x + gap + cell * 1.5f + 1, y), cell + 1, kNumbersZ, kTimeTag + 7);
    app::drawDigits(this, strip, seconds % 60 / 10, Vec2(x + gap + cell * 0.5f, y), cell + 1, kNumbersZ, kTimeTag + 8);
    DrawNum(m_iHitsTaken, Vec2(x, getY(kHitsY)), false, kNumbersZ, kHitsTag, 3);
    DrawNum(g_iScore, Vec2(x, getY(kScoreY)), false, kNumbersZ, kScoreTag, 3); // the run's: it began at 0

    pauseGame();
    if (bOptionMusic) Audio::get().pauseAllEffects();
}

void BossBattleScene::onPracticeRetry(Ref*) {
    m_pPracticeMenu->setEnabled(false); // one way out
    Director::getInstance()->resume();
    const int level = g_iBossWorldLevel, kind = g_iPractice;
    leavePractice();
    app::beginPractice(level, kind);
    app::goToScreen("battle");
}

void BossBattleScene::onPracticeBackToMap(Ref*) {
    m_pPracticeMenu->setEnabled(false);
    Director::getInstance()->resume();
    leavePractice();
    app::goToScreen("level");
}

void BossBattleScene::onPracticeReplays(Ref*) {
    m_pPracticeMenu->setEnabled(false);
    Director::getInstance()->resume();
    leavePractice();
    app::goToScreen("replays"); // the recorded battles, this practice's among them
}

void BossBattleScene::leavePractice() {
    if (!m_iPracticeSession || app::practiceSession() != m_iPracticeSession) return;
    m_iPracticeSession = 0;
    app::endPractice();
    bridge::onPracticeEnded();
}
