// The end of a level. Won: once the last diamond of the cleared level is gone, the level-up
// awards achievements and stars and stores the whole win, a bonus stage may follow (a flyover of
// bonus enemies on odd levels, a falling diamond layout on even ones), the aircraft flies off and
// the result panel moves the campaign on and leads to the ranking or the upgrade screen. Lost: the
// continue offer counts down from 5; a continue buys a new aircraft, else the game-over message
// opens the character dialog. The next screens are opened by name (app/Screens.h).
#include <algorithm>
#include <climits>

#include "app/Counters.h"
#include "app/Flashes.h"
#include "app/Screens.h"
#include "app/Widgets.h"
#include "battle/BattleEnv.h"
#include "battle/BossBattleScene.h"
#include "battle/EnemyPlane.h"
#include "battle/MyPlane.h"
#include "bridge/AdsManager.h"
#include "engine/actions/Animate.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/assets/Animation.h"
#include "engine/assets/Texture2D.h"
#include "engine/audio/Audio.h"
#include "engine/base/StringFormat.h"
#include "engine/core/Director.h"
#include "engine/storage/SettingsStore.h"

using namespace engine;

namespace {

constexpr int kLastLevel = 12;
constexpr int kContinueOfferTag = 1100;
constexpr int kContinuePrice = 5000; // times the offers shown in this battle
constexpr int kCounterFadeTag = 1;   // the countdown digit's fade-out
constexpr int kDiamondDigits = 500;
constexpr int kContinuePriceTag = 2300;   // the continue offer's price digits
constexpr int kContinueBalanceTag = 2310; // and the player's balance beside them
// Where the offer's picture leaves room for the two numbers, from the panel's centre in
// fractions of its size (x right, y up): where the first digit starts, on one line.
constexpr float kContinuePriceX = -0.28f, kContinueBalanceX = 0.18f, kContinueNumbersY = -0.235f;
const Color3B kShortBalanceColour{255, 90, 80}; // a balance below the price

// Base tags of the result panel's three numbers.
constexpr int kResultDiamondsTag = 200, kResultKillsTag = 2100, kResultScoreTag = 2200;

const char* const kCampaignMessage = "Welcome！\nYou have destroyed the main force of \n alien aggressors，\n"
                                     "The remaining ones have little to fear。";
const char* const kGameOverMessage = "Sorry,You failed.\nPlease,Upgrade your plane.";

// What a new level number unlocks the first time the campaign reaches it.
struct Unlock {
    int level; // the new level number
    bool* flag;
    const char* key;
    const char* message;
    int sceneType;   // where the character dialog leads (app::characterExit)
    int achievement; // reached with the unlock; -1 none
};
const Unlock kUnlocks[] = {
    {3, &g_bMyPlaneUnLockState[1], "Player2UnLockState", "Welcome,\nFighter 2 is unlocked .", 10, -1},
    {2, &bUpgradeUnlocked, "Upgrade_Unlocked", "Welcome，\nYou can upgrade fighter.", 4, -1},
    {6, &bBossUnlocked, "Boss_Unlocked", "Welcome，\nChallenge Mode is unlocked.", 7, -1},
    {7, &g_bMyPlaneUnLockState[2], "Player3UnLockState", "Welcome，\nFighter 3 is unlocked.", 11, -1},
    {11, &g_bMyPlaneUnLockState[3], "Player4UnLockState", "Welcome，\nFighter 4 is unlocked.", 12, 8},
};

// Stars for the points gained in one battle.
int starsForGain(long long gain) {
    if (gain < 5000) return 1;
    if (gain < 10000) return 2;
    return 3;
}

// The banner of a won level: it holds for 2 s, then leaves upwards.
void showWinBanner(BossBattleScene* scene) {
    const float W = winSize.width, H = winSize.height;
    Sprite* banner = battle::makeSprite("font_gamewin.png");
    CommonUtiles::setNormalScale(banner);
    banner->setPosition(W * 0.5f, H * 0.5f);
    scene->addChild(banner, 61);
    banner->runAction(Sequence::create(DelayTime::create(2), MoveBy::create(1, Vec2(0, 2 * H / 3))));
}

// A button of a panel: its picture, what it calls, its place in fractions of the panel's size.
struct PanelButton {
    const char* picture;
    void (BossBattleScene::*callback)(Ref*);
    Vec2 at;
    bool round = false; // keeps a uniform scale inside the stretched panel
};

// A panel stretched over the screen's centre at z 61 with a menu of its buttons (also at z 61
// inside it).
struct Panel {
    Sprite* panel;
    Menu* menu;
};
Panel addPanel(BossBattleScene* scene, const char* image, int tag, std::initializer_list<PanelButton> buttons) {
    Sprite* panel = battle::makeSprite(image);
    CommonUtiles::setNormalScale(panel);
    panel->setPosition(winSize.width * 0.5f, winSize.height * 0.5f);
    scene->addChild(panel, 61, tag);
    const Size size = panel->getContentSize();
    Menu* menu = Menu::create();
    menu->setPosition(0, 0);
    for (const PanelButton& b : buttons) {
        MenuItemSprite* item = app::makeButton(b.picture, scene, b.callback);
        if (b.round) CommonUtiles::setAdjustScaleInNormal(item);
        item->setPosition(b.at.x * size.width, b.at.y * size.height);
        menu->addChild(item);
    }
    panel->addChild(menu, 61);
    return {panel, menu};
}

// The odd levels' interstitial is the AdMob one, the even ones' the AdBuddiz one.
void showFullScreenAd(int count) {
    if (count % 2 == 1)
        AdsManager::showFullAdmob();
    else
        AdsManager::showAdBuddiz();
}

// What winning the level being played brings the campaign, worked out from the globals as they
// are before the win: the next level number (wrapping after the last, which counts a completed
// campaign), the unlock it brings the first time and the best level reached. An unlock comes
// only while the new level lies beyond the best level before this win, so each one comes once
// (the upgrade flag defaults to true, so the flag itself cannot tell).
struct CampaignStep {
    int level = 1;                  // the next level
    bool campaignDone = false;      // the last level was won
    int passedCount = 0;            // campaigns completed, this one included
    int best = 1;                   // the best level after the win
    const Unlock* unlock = nullptr; // at most one: the unlocks are for different levels
};

CampaignStep campaignStepOfWin() {
    CampaignStep step;
    step.level = g_iBossWorldLevel + 1;
    step.passedCount = g_iAllLevelPassedCount;
    if (step.level > kLastLevel) {
        step.level = 1;
        step.campaignDone = true;
        step.passedCount = app::addToCounter(g_iAllLevelPassedCount, 1);
    }
    for (const Unlock& unlock : kUnlocks)
        if (unlock.level == step.level && g_iBestBossWorldLevel < unlock.level) step.unlock = &unlock;
    const long long reached = static_cast<long long>(step.passedCount) * kLastLevel + step.level;
    step.best = static_cast<int>(std::clamp<long long>(reached, g_iBestBossWorldLevel, INT_MAX));
    return step;
}

// Sets the keys of the campaign's step (the caller flushes them with the level's stars and
// score): the level-up stores the whole win at once, so a stop before the result panel, which
// moves the globals, never keeps the stars without the next level.
void storeCampaignStep(SettingsStore& store, const CampaignStep& step) {
    if (step.campaignDone) store.setInteger("AllLevelPassedCount", step.passedCount);
    if (const Unlock* unlock = step.unlock) {
        store.setBool(unlock->key, true);
        if (unlock->achievement >= 0 && g_iAchievementItemFlag[unlock->achievement] == 0)
            store.setInteger(format("AchievementItemFlag%d", unlock->achievement + 1), 1);
    }
    if (step.best > g_iBestBossWorldLevel) store.setInteger("BestBossWorldLevel", step.best);
    store.setInteger("BossWorldLevel", step.level);
}

// The result panel moves the campaign on: the globals of the step the level-up stored, the
// unlock with its achievement banner and the dialog's message and way on. It stores the score
// once more, with the bonus stage's points, which came after the level-up.
void advanceCampaign(BossBattleScene* scene) {
    const CampaignStep step = campaignStepOfWin();
    g_iBossWorldLevel = step.level;
    if (step.campaignDone) {
        if (g_iAllLevelPassedCount == 0) {
            g_iSceneType = 4;
            scene->m_bCharacterPending = true;
            scene->m_strMessage = kCampaignMessage;
        }
        g_iAllLevelPassedCount = step.passedCount;
    }
    if (const Unlock* unlock = step.unlock) {
        *unlock->flag = true;
        if (unlock->achievement >= 0) scene->reachAchievement(unlock->achievement);
        scene->m_strMessage = unlock->message;
        g_iSceneType = unlock->sceneType;
        scene->m_bCharacterPending = true;
    }
    g_iBestBossWorldLevel = step.best;
    SettingsStore& store = SettingsStore::shared();
    store.setInteger("GameScore", g_iScore);
    store.flush();
}

} // namespace

// --- the level won ---

void BossBattleScene::checkLevelClear() {
    if (!m_bLevelClearPending || !m_arrDiamonds.empty()) return;
    m_bLevelClearPending = false;
    runAction(Sequence::create(DelayTime::create(1.5f), CallFunc::create(this, &BossBattleScene::onLevelUp)));
}

bool BossBattleScene::isBonusStageOffered() const {
    return g_iBossWorldLevel == g_iBestBossWorldLevel && !g_bBossBattle && !g_iPractice;
}

void BossBattleScene::onLevelUp() {
    Audio::get().stopBackgroundMusic();
    runStats().result = "won";
    m_bClockStopped = true;
    if (g_iPractice) {
        // A practice wins nothing: no achievement, star, score or step of the campaign, no bonus
        // stage. The aircraft flies off and the practice's end panel follows.
        clearBattlefieldForLevelEnd();
        showWinBanner(this);
        departAndShowWin(3);
        return;
    }

    const int level = g_iBossWorldLevel;
    const std::pair<int, bool> achievements[] = {
        {0, level == 1},  {2, level == 6},
        {3, level == 12}, {4, m_bNoEscape},
        {5, level == 5},  {27, g_bBossBattle && level == 7},
        {28, g_bBossBattle && level == 10}, {29, g_bBossBattle && level == 12},
    };
    for (auto [index, reached] : achievements)
        if (reached) reachAchievement(index);

    // Everything the win stores goes in one flush: the stars, the score and the campaign's next
    // step, which the result panel applies to the globals seconds later. A stop in between (the
    // app killed during the bonus stage) keeps the whole win.
    SettingsStore& store = SettingsStore::shared();
    if (!g_bBossBattle) {
        const int stars = starsForGain(static_cast<long long>(g_iScore) - m_iScoreAtStart);
        runStats().stars = stars;
        if (level >= 1 && level <= kLevelStars && stars > g_iLevelStar[level - 1]) {
            g_iLevelStar[level - 1] = stars;
            store.setInteger(format("LevelStar%d", level), stars);
        }
        store.setInteger("GameScore", g_iScore);
    }
    const bool firstCampaignDone = level == kLastLevel && !g_bAllLevelPassed;
    if (firstCampaignDone) {
        g_bAllLevelPassed = true;
        store.setBool("AllLevelPassed", true);
    }
    if (!g_bBossBattle) storeCampaignStep(store, campaignStepOfWin());
    if (!g_bBossBattle || firstCampaignDone) store.flush();

    const bool bonus = isBonusStageOffered();
    if (level % 2 == 1) {
        showWinBanner(this);
        if (bonus) {
            // The player keeps shooting at the flyover.
            m_bStateLock = false;
            m_bFreeze = false;
            m_bBonusStage = true;
            scheduleOnce(&BossBattleScene::onShowBonus1, 2);
            return;
        }
        departAndShowWin(3);
        return;
    }
    clearBattlefieldForLevelEnd();
    showWinBanner(this);
    if (bonus) {
        scheduleOnce(&BossBattleScene::onShowBonus, 2);
        return;
    }
    departAndShowWin(3);
}

void BossBattleScene::clearBattlefieldForLevelEnd() {
    const float H = winSize.height;
    // Every falling item goes.
    for (NodeList* items : {&m_arrPowerUpItems, &m_arrSupportItems, &m_arrShieldItems, &m_arrMaxItems, &m_arrLifeItems}) {
        for (auto& item : *items)
            item->removeFromParent();
        items->clear();
    }
    m_iPowerUpItemCount = m_iSupportItemCount = m_iShieldItemCount = m_iMaxItemCount = m_iLifeItemCount = 0;

    // A running support call ends: the squadron leaves upwards.
    if (m_bSupportActive) {
        unschedule(&BossBattleScene::onTimerSupportShooting);
        m_bSupportActive = false;
        for (auto& plane : m_arrSupportPlanes) {
            plane->stopAllActions(); // one still flying in would start shooting on arrival
            plane->runAction(Sequence::create(DelayTime::create(1), MoveBy::create(1, Vec2(0, H)),
                                              CallFuncN::create(this, &BossBattleScene::onRemoveSupportPlane)));
        }
        m_bStateLock = true;
        m_bFreeze = true;
        for (auto& bullet : m_arrEnemyBullets)
            bullet->removeFromParent();
        m_arrEnemyBullets.clear();
        m_arrSupportPlanes.clear();
    }

    // The missiles go, and the player's guns stop for good.
    for (NodeList* missiles : {&m_arrChildMissiles, &m_arrMissiles}) {
        for (auto& missile : *missiles)
            missile->removeFromParent();
        missiles->clear();
    }
    unschedule(&BossBattleScene::onTimerMainShooting);
    unschedule(&BossBattleScene::onTimerChildShooting);
    unschedule(&BossBattleScene::onTimerMainMissileShooting);
    unschedule(&BossBattleScene::onTimerBestShooting);
    unschedule(&BossBattleScene::onTimerChildMissileShooting);
    unschedule(&BossBattleScene::onTimerSupportShooting);
}

void BossBattleScene::departAndShowWin(float delay) {
    // The aircraft leaves for good: a finger still on the screen must not pull it back under the
    // result panel.
    setTouchEnabled(false);
    levelOut();
    if (m_pMyPlane) m_pMyPlane->runAction(MoveBy::create(2, Vec2(0, winSize.height)));
    scheduleOnce(&BossBattleScene::onShowWin, delay);
}

// --- the enemy bonus stage (odd levels) ---

void BossBattleScene::onShowBonus1(float) {
    switch (g_iBossWorldLevel % 6) {
    case 1:
        generateBonusWaveGroup(61);
        break;
    case 3:
        generateBonusWaveGroup(62);
        break;
    case 5:
        generateBonusWaveGroup(63);
        break;
    default:
        break;
    }
    scheduleOnce(&BossBattleScene::onEndShowBonus1, 10);
}

void BossBattleScene::onEndShowBonus1(float) {
    m_bBonusStage = false;
    clearBattlefieldForLevelEnd();
    setTouchEnabled(false);
    departAndShowWin(2);
}

// --- the diamond bonus stage (even levels) ---

void BossBattleScene::onShowBonus(float) {
    for (auto& tile : m_arrBackground)
        tile->runAction(FadeOut::create(1));
    runAction(Sequence::create(DelayTime::create(1), CallFunc::create(this, &BossBattleScene::onBackgroundChange)));
}

void BossBattleScene::onBackgroundChange() {
    const float W = winSize.width, H = winSize.height;
    for (auto& tile : m_arrBackground)
        tile->removeFromParent();
    m_arrBackground.clear();
    for (float y : {H * 0.5f, H * 1.5f}) {
        Sprite* tile = battle::makeSprite("BattleScene/bg_bonus.png");
        // The 128-point tile stretched over the screen.
        tile->setScaleX(fScaleX * 4.0625f * fScaleRetina);
        tile->setScaleY(fScaleY * 6.25f * fScaleRetina);
        tile->setPosition(W * 0.5f, y);
        tile->setOpacity(0);
        addChild(tile, 0);
        tile->runAction(FadeIn::create(1));
        m_arrBackground.emplace_back(tile);
    }
    for (NodeList* decorations : {&m_arrDecoLeft, &m_arrDecoRight})
        for (auto& decoration : *decorations)
            decoration->setVisible(false);
    hideDepth();

    if (m_pMyPlane) {
        Sprite* aircraft = m_pMyPlane->m_pMainPlane->m_pSprite;
        Sprite* thunder = battle::makeSprite("thunder_0.png");
        const Size size = aircraft->getContentSize();
        thunder->setPosition(size.width * 0.5f, size.height * 0.5f);
        aircraft->addChild(thunder, 10);
        thunder->setOpacity(app::flashPeak()); // half as bright with fewer flashes
        if (Animate* flicker = Animate::create(app::flashAnimation("ThunderAnimation")))
            thunder->runAction(RepeatForever::create(flicker));
    }
    Audio::get().stopBackgroundMusic();
    if (bOptionMusic) playBKGSound("sound/bonus.ogg", false);
    schedule(&BossBattleScene::onTimerBonusLevel, 1.0f / 60);
}

void BossBattleScene::onTimerBonusLevel(float) {
    const float H = winSize.height;
    const float fall = getY(785); // 15 design units a tick
    for (auto& tile : m_arrBackground) {
        if (tile->getPositionY() < -H * 0.5f) tile->setPositionY(tile->getPositionY() + 2 * H);
        tile->setPositionY(tile->getPositionY() - fall);
    }
    for (size_t i = 0; i < m_arrBonusDiamonds.size(); ++i) {
        Node* node = m_arrBonusDiamonds[i].get();
        node->setPositionY(node->getPositionY() - fall);
        node->setVisible(true);
        if (node->getPositionY() < -H * 0.5f) {
            node->removeFromParent();
            m_arrBonusDiamonds.erase(m_arrBonusDiamonds.begin() + static_cast<std::ptrdiff_t>(i));
            --i;
        } else if (isCollisionItem2MainPlane(node)) {
            onBonusPickUp(node); // takes it out of the list
            --i;
        }
    }
    if (!m_arrBonusDiamonds.empty()) return;
    setTouchEnabled(false);
    unschedule(&BossBattleScene::onTimerBonusLevel);
    departAndShowWin(2);
}

// --- the result panel ---

void BossBattleScene::onShowWin(float) {
    if (m_pResultPanel) return;
    if (g_iPractice) {
        showPracticeEnd(true);
        return;
    }
    showFullScreenAd(g_iBossWorldLevel);
    // The level-up stopped the music; the diamond bonus stage's track, played once, would go on
    // through the next screens (which start theirs only when none plays) into the next battle.
    Audio::get().stopBackgroundMusic();

    updateRunStats(); // the battle's last figures, before the level number moves on
    unscheduleUpdate();
    setTouchEnabled(true);
    if (m_pMyPlane && m_pMyPlane->m_pMainPlane->m_iLevel == 5) m_pBestStateFrame->setVisible(false);
    m_pHudMenu->setEnabled(false);
    m_pPauseMenu->setEnabled(false);
    m_pBlackAlpha->setVisible(true);

    if (!g_bBossBattle) advanceCampaign(this);

    const Panel result =
        addPanel(this, "level_result.png", kInvalidTag,
                 {{"level_continue.png", &BossBattleScene::onNextLevel, Vec2(0.704f, 0.11f)},
                  {"goto_upgrade.png", &BossBattleScene::onGotoUpgrade, Vec2(0.298f, 0.11f)}});
    m_pResultPanel = result.panel;
    m_pResultPanelMenu = result.menu;

    DrawNum(g_iDiamonds, Vec2(getX(365), getY(342)), false, 62, kResultDiamondsTag, 3);
    DrawNum(g_iKilledEnemyCount - m_iKillsAtStart, Vec2(getX(365), getY(397)), false, 62, kResultKillsTag, 3);
    DrawNum(g_iScore, Vec2(getX(365), getY(452)), false, 62, kResultScoreTag, 3);

    if (m_bCharacterPending) {
        m_pResultPanelMenu->setEnabled(false); // the dialog leads on
        scheduleOnce(&BossBattleScene::showCharacter, 1);
    } else {
        pauseGame();
        setTouchEnabled(false);
    }
    if (bOptionMusic) Audio::get().pauseAllEffects();
    runStats().decided = true;
}

void BossBattleScene::onNextLevel(Ref*) {
    Director::getInstance()->resume();
    m_pResultPanelMenu->setEnabled(false); // one way out
    app::goToScreen(g_bShowRank ? "rankup" : "name");
}

void BossBattleScene::onGotoUpgrade(Ref*) {
    Director::getInstance()->resume();
    m_pResultPanelMenu->setEnabled(false);
    app::goToScreen("upgrade");
}

void BossBattleScene::showCharacter(float) {
    m_bCharacterPending = false;
    app::openOverlay("character", this, 70, m_strMessage);
}

// --- the level lost ---

void BossBattleScene::onShowGameOver(float) {
    if (isOutcomeFinal() || offerPanel(kContinueOfferTag)) return;
    if (g_iPractice) { // no continue is offered: the practice's end panel at once
        showPracticeEnd(false);
        return;
    }
    const float W = winSize.width, H = winSize.height;
    showFullScreenAd(g_iGamePlayCount);
    app::changeCounter(g_iGamePlayCount, 1);

    m_pBlackAlpha->setVisible(true);
    m_pHudMenu->setEnabled(false);

    m_pResultMenu = addPanel(this, "need_extra_life.png", kContinueOfferTag,
                             {{"need_get.png", &BossBattleScene::onGetExtraLife, Vec2(0.5f, 0.115f)},
                              {"need_close.png", &BossBattleScene::onGameEnd, Vec2(0.9f, 0.91f), true}})
                        .menu;

    pauseGame();
    m_iContinueCount += 1;
    m_bGameOverCounting = true;

    drawContinueNumbers();

    m_iGameOverCount = 0; // a continue stopped the last countdown part-way

    if (m_pGameOverCounter) m_pGameOverCounter->removeFromParent();
    m_pGameOverCounter = battle::makeSprite("BattleScene/gameover_counter_5.png");
    CommonUtiles::setAdjustScale(m_pGameOverCounter);
    m_pGameOverCounter->setPosition(W * 0.5f, H * 0.5f);
    m_pGameOverCounter->setVisible(false);
    addChild(m_pGameOverCounter, 66);
    m_pGameOverRed->setVisible(true); // a continue hid it
    if (app::fewerFlashes()) // no flash: the red comes up to half its strength, the ticks pulse it
        m_pGameOverRed->runAction(FadeTo::create(0.2f, app::flashPeak()));
    else
        m_pGameOverRed->runAction(Sequence::create(FadeOut::create(0.1f), FadeIn::create(0.1f)));

    // Seven ticks in 6 s: 5, 4, 3, 2, 1, 0, and the end.
    auto tick = [this] { return CallFunc::create(this, &BossBattleScene::onTimerGameOver); };
    m_pGameOverCounter->runAction(
        Sequence::create(tick(), Repeat::create(Sequence::create(DelayTime::create(1), tick()), 6)));
}

void BossBattleScene::drawContinueNumbers() {
    // The price of this continue (it grows with every continue of the battle, so it cannot be
    // part of the picture) and, beside it, the player's balance, red when it falls short: a
    // player who cannot pay sees it before tapping BUY.
    removeTagRange(kContinuePriceTag, kContinuePriceTag + 9);
    removeTagRange(kContinueBalanceTag, kContinueBalanceTag + 9);
    Node* offer = offerPanel(kContinueOfferTag);
    if (!offer) return;
    const float W = winSize.width, H = winSize.height;
    const long long price = static_cast<long long>(m_iContinueCount) * kContinuePrice;
    const Size panel = offer->boundingBox().size;
    const float numbersY = H * 0.5f + kContinueNumbersY * panel.height;
    DrawNum(static_cast<int>(std::min<long long>(price, INT_MAX)),
            Vec2(W * 0.5f + kContinuePriceX * panel.width, numbersY), true, 62, kContinuePriceTag, 5);
    DrawNum(g_iDiamonds, Vec2(W * 0.5f + kContinueBalanceX * panel.width, numbersY), true, 62, kContinueBalanceTag,
            5);
    if (g_iDiamonds < price) {
        for (int tag = kContinueBalanceTag; Node* digit = getChildByTag(tag); ++tag)
            digit->setColor(kShortBalanceColour);
    }
}

void BossBattleScene::onTimerGameOver() {
    if (!m_bGameOverCounting) return;
    m_iGameOverCount += 1;
    if (m_iGameOverCount > 6) {
        m_iGameOverCount = 0;
        onGameEnd(nullptr);
        return;
    }
    if (Texture2D* digit =
            TextureCache::getInstance().addImage(format("BattleScene/gameover_counter_%d.png", 6 - m_iGameOverCount))) {
        m_pGameOverCounter->setTexture(digit);
        m_pGameOverCounter->setTextureRect(Rect(Vec2(), digit->getContentSize()));
    }
    // The last digit's fade ends in this very step: it must not put out the new one.
    m_pGameOverCounter->stopActionByTag(kCounterFadeTag);
    m_pGameOverCounter->setVisible(true);
    m_pGameOverCounter->setOpacity(255);
    if (app::fewerFlashes()) // one slow pulse a tick, at half strength
        m_pGameOverRed->runAction(
            Sequence::create(FadeTo::create(0.4f, 0), FadeTo::create(0.4f, app::flashPeak())));
    else
        m_pGameOverRed->runAction(Sequence::create(FadeOut::create(0.2f), FadeIn::create(0.2f),
                                                   FadeOut::create(0.2f), FadeIn::create(0.2f)));
    Action* fade = Sequence::create(DelayTime::create(0.7f), FadeOut::create(0.3f));
    fade->setTag(kCounterFadeTag);
    m_pGameOverCounter->runAction(fade);
}

void BossBattleScene::stopGameOverCountdown() {
    m_bGameOverCounting = false;
    if (m_pGameOverCounter) {
        m_pGameOverCounter->stopAllActions();
        m_pGameOverCounter->setVisible(false);
    }
    m_pGameOverRed->stopAllActions();
    m_pGameOverRed->setVisible(false);
}

void BossBattleScene::onGetExtraLife(Ref*) {
    Node* panel = offerPanel(kContinueOfferTag);
    if (!panel || m_bGameEnded) return;
    const long long price = static_cast<long long>(m_iContinueCount) * kContinuePrice;
    m_bPlaneAbsent = true;
    stopGameOverCountdown();
    if (g_iDiamonds < price) {
        showPurchaseFailMsg();
        onGameEnd(nullptr);
        return;
    }

    reachAchievement(7);
    if (bOptionMusic) Audio::get().resumeBackgroundMusic();
    app::changeCounter(g_iDiamonds, -price);
    SettingsStore& store = SettingsStore::shared();
    store.setInteger("Diamonds", g_iDiamonds);
    store.flush();
    app::changeCounter(g_iLife, 1);
    dispPlaneLife();
    removeTagRange(kDiamondDigits, kDiamondDigits + 98);
    DrawNum(g_iDiamonds, Vec2(getX(290), getY(37)), true, 50, kDiamondDigits, 1);
    m_pBlackAlpha->setVisible(false);
    m_bPlaneAbsent = false;
    app::removeAtEndOfStep(panel); // its own button is still running
    removeTagRange(kContinuePriceTag, kContinuePriceTag + 9);
    removeTagRange(kContinueBalanceTag, kContinueBalanceTag + 9);
    m_pResultMenu = nullptr;
    m_pHudMenu->setEnabled(true);
    showPurchaseSuccessMsg();
    if (bOptionMusic) Audio::get().resumeAllEffects();
    for (auto& enemy : m_arrEnemies)
        enemy->unschedule(&EnemyPlane::onTimerEnemyShooting);
    setTouchEnabled(false);
    resumeGame();
    createNewLife();

    RunStats& stats = runStats();
    stats.continues += 1;
    stats.result = "running";
}

void BossBattleScene::onGameEnd(Ref*) {
    if (m_bGameEnded) return;
    m_bGameEnded = true;
    Audio::get().stopBackgroundMusic();
    stopGameOverCountdown();
    if (m_pResultMenu) m_pResultMenu->setEnabled(false);
    m_strMessage = kGameOverMessage;
    g_iSceneType = 13;

    updateRunStats();
    RunStats& stats = runStats();
    stats.result = "lost";
    stats.decided = true;
    app::openOverlay("character", this, 70, m_strMessage);
}
