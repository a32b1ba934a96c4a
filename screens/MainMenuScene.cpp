#include "screens/MainMenuScene.h"

#include <cstdlib> // lrand48

#include "app/CommonUtiles.h"
#include "app/Counters.h"
#include "app/GameGlobals.h"
#include "app/Screens.h"
#include "app/ViewLayout.h"
#include "app/Widgets.h"
#include "bridge/AdsManager.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/assets/Texture2D.h"
#include "engine/audio/Audio.h"
#include "engine/base/Clock.h"
#include "engine/core/Director.h"
#include "engine/storage/SettingsStore.h"
#include "screens/ExitDialog.h"
#include "screens/MenuNumbers.h"

using namespace engine;

namespace {

constexpr int kStars = 5;

// The eight buttons, in the order the menu holds them, then the options' gear (in the top-left
// corner, across from the close button, where nothing else is) and, under the close button, the
// way to the recorded battles (there, a keyboard's right arrow goes from it on to START).
enum class ButtonScale { Adjust, Normal };
struct ButtonRow {
    const char* picture; // the locked picture for the two lockable buttons
    int x, y;            // design position
    ButtonScale scale;
    void (MainMenuScene::*callback)(Ref*);
};
constexpr ButtonRow kButtons[] = {
    {"MainMenuScene/close.png", 480, 51, ButtonScale::Adjust, &MainMenuScene::onClose},
    {"MainMenuScene/start.png", 154, 495, ButtonScale::Normal, &MainMenuScene::onStart},
    {"MainMenuScene/boss_locked.png", 140, 628, ButtonScale::Normal, &MainMenuScene::onBoss},
    {"MainMenuScene/upgrade_locked.png", 387, 487, ButtonScale::Normal, &MainMenuScene::onUpgrade},
    {"MainMenuScene/showVideo_But.png", 387, 627, ButtonScale::Normal, &MainMenuScene::onWatchVid},
    {"MainMenuScene/achievement.png", 65, 758, ButtonScale::Normal, &MainMenuScene::onAchievement},
    {"MainMenuScene/shop.png", 263, 741, ButtonScale::Normal, &MainMenuScene::onShop},
    {"MainMenuScene/ranking.png", 456, 758, ButtonScale::Normal, &MainMenuScene::onRank},
    {"MainMenuScene/options.png", 40, 51, ButtonScale::Adjust, &MainMenuScene::onOptions},
    {"MainMenuScene/replays.png", 480, 119, ButtonScale::Adjust, &MainMenuScene::onReplays},
};

// What the locked challenge button says when tapped: the win that unlocks the boss rush (the
// level won before level 6 is reached).
constexpr const char* kBossLockedReason = "Clear level 5 first";
constexpr int kLockedMessageY = 560; // design height of that message, between the two rows of tiles
constexpr int kLockedMessageZ = 3;

// A random place for a background star.
Vec2 randomStarPlace() {
    // Places are drawn in the 480 by 800 design space, x from 0 to 479 and y from 0 to 799, then
    // converted to screen points.
    const int x = static_cast<int>(lrand48() % 480);
    const int y = static_cast<int>(lrand48() % 800);
    return Vec2(getX(x), getY(y));
}

// 0 to 9/7 seconds.
float randomStarSeconds() {
    return static_cast<float>(lrand48() % 10) / 7.0f;
}

} // namespace

Scene* MainMenuScene::scene() {
    return app::sceneHolding("menu", create());
}

MainMenuScene* MainMenuScene::create() {
    return createNode<MainMenuScene>();
}

MainMenuScene::~MainMenuScene() {
    // init() handed the bridge this layer's pointer, so it is taken back here; otherwise a video
    // reward could be announced to a destroyed layer.
    bridge::clearVideoScreen(this);
}

bool MainMenuScene::init() {
    if (!Layer::init()) return false;
    bridge::setVideoScreen(this);
    TextureCache::getInstance().addImage("num_small.png");

    if (!Audio::get().isBackgroundMusicPlaying() && bOptionMusic) playBKGSound("sound/stage.ogg", true);

    g_iSceneType = 1;
    initBackground();
    initMenu();

    // The daily gift: only the day of the month is compared with the last gift's.
    if (engine::today().tm_mday != g_time) {
        // Stored by the gift when it is taken; a menu built anew for a new view size shows the
        // gift it had open, the day counted already.
        if (!app::isRebuildingForView()) app::changeCounter(g_iPassDay, 1);
        openGift();
    }
    return true;
}

void MainMenuScene::initBackground() {
    Sprite* background = app::makeSprite("MainMenuScene/bg.jpg");
    CommonUtiles::setNormalScale(background);
    background->setPosition(winSize.width * 0.5f, winSize.height * 0.5f);
    addChild(background, 0);

    for (int i = 0; i < kStars; ++i) {
        Sprite* star = app::makeSprite("effect_star.png");
        star->setPosition(randomStarPlace());
        CommonUtiles::setNormalScale(star);
        addChild(star, 10);
        const float d1 = randomStarSeconds(), d2 = randomStarSeconds(), d3 = randomStarSeconds(),
                    d4 = randomStarSeconds();
        // Three endless actions run side by side on each star. In this one effectStar() comes
        // right after the fade-out, so the star jumps while it is invisible. The durations are
        // drawn once per star, which gives each its own rhythm for as long as it lives.
        star->runAction(RepeatForever::create(Sequence::create(
            FadeIn::create(d1), FadeOut::create(d2), CallFuncN::create(this, &MainMenuScene::effectStar))));
        star->runAction(RepeatForever::create(Sequence::create(RotateBy::create(1, 10), RotateBy::create(1, -10))));
        // The extra second keeps the growth from being instant when d3 is 0. These scales are
        // absolute, so they replace the one set by setNormalScale() above.
        star->runAction(
            RepeatForever::create(Sequence::create(ScaleTo::create(d3 + 1, 1.5f), ScaleTo::create(d4, 0.8f))));
    }
}

void MainMenuScene::initMenu() {
    MenuItemSprite* items[std::size(kButtons)] = {};
    for (size_t i = 0; i < std::size(kButtons); ++i) {
        const ButtonRow& row = kButtons[i];
        MenuItemSprite* item = app::makeButton(row.picture, this, row.callback);
        if (row.scale == ButtonScale::Adjust) CommonUtiles::setAdjustScale(item);
        else CommonUtiles::setNormalScale(item);
        item->setPosition(getX(row.x), getY(row.y));
        items[i] = item;
    }
    m_pCloseItem = items[0];
    m_pStartItem = items[1];
    m_pBossItem = items[2];
    m_pUpgradeItem = items[3];
    m_pAchievementItem = items[5];
    m_pShopItem = items[6];
    m_pRankItem = items[7];
    m_pOptionsItem = items[8];
    m_pReplaysItem = items[9];

    m_pBossItem->setEnabled(false);
    m_pBossItem->setLockedCallback([this](Ref*) {
        app::explainLocked(m_pBossItem, this, kBossLockedReason, kLockedMessageY, kLockedMessageZ);
    });
    if (bBossUnlocked) {
        app::setButtonPicture(m_pBossItem, "MainMenuScene/boss_unlocked.png");
        m_pBossItem->setEnabled(true);
    }
    m_pUpgradeItem->setEnabled(false);
    if (bUpgradeUnlocked) {
        app::setButtonPicture(m_pUpgradeItem, "MainMenuScene/upgrade_unlocked.png");
        m_pUpgradeItem->setEnabled(true);
    }

    m_pMenu = Menu::create({});
    for (MenuItemSprite* item : items)
        m_pMenu->addChild(item);
    m_pMenu->setPosition(0, 0);
    m_pMenu->setFocusedItem(m_pStartItem); // a keyboard or gamepad starts on START
    addChild(m_pMenu, 0);

    app::pulseForever(m_pAchievementItem, 1.0f);
    app::pulseForever(m_pShopItem, 1.2f);
    app::pulseForever(m_pRankItem, 1.4f);

    // The badge: achievements reached whose reward is still waiting.
    int waiting = 0;
    for (int flag : g_iAchievementItemFlag)
        waiting += flag == 1;
    Sprite* badge = app::makeSprite("MainMenuScene/achievement_badge.png");
    const Size button = m_pAchievementItem->getContentSize();
    badge->setPosition(button.width, button.height);
    m_pAchievementItem->addChild(badge);
    badge->setVisible(waiting != 0);
    const Size size = badge->getContentSize();
    DrawNum(badge, waiting, Vec2(size.width * 0.5f, size.height * 0.5f), 0, kBadgeDigitTag, 1);
}

void MainMenuScene::onClose(Ref*) {
    // Not at once: a slip of the finger must not end the game. The title's exit dialog asks.
    if (getChildByTag(kExitDialogTag)) return;
    m_pMenu->setEnabled(false);
    screens::openExitDialog(
        this, [this](Ref*) { onExitBack(); }, [](Ref*) { Director::getInstance()->end(); });
}

void MainMenuScene::onExitBack() {
    screens::closeExitDialog(this);
    m_pMenu->setEnabled(true);
}

void MainMenuScene::onStart(Ref*) {
    g_bBossBattle = false;
    // Until g_bStory is set, which the merge screen does, starting a game leads through the story
    // first.
    leaveFor(g_bStory ? "plane" : "story");
}

void MainMenuScene::onBoss(Ref*) {
    g_bBossBattle = true;
    SettingsStore::shared().setBool("NextSceneFlag", true);
    SettingsStore::shared().flush();
    leaveFor("plane");
}

void MainMenuScene::onUpgrade(Ref*) {
    leaveFor("upgrade");
}

void MainMenuScene::onWatchVid(Ref*) {
    // Without a Java shell no video plays and none will pay: the press must not look dead.
    if (AdsManager::showAdBuddizVideo()) return;
    app::MessageBoxStyle style;
    style.designY = kLockedMessageY;
    style.holdSeconds = 1;
    style.fadeSeconds = 1;
    // In the place of the challenge button's message, or of the last one.
    removeChildByTag(app::kLockedMessageTag);
    app::showMessageBox(this, bridge::kVideosNeedShell, kLockedMessageZ, style)->setTag(app::kLockedMessageTag);
}

void MainMenuScene::onAchievement(Ref*) {
    leaveFor("achievements");
}

void MainMenuScene::onShop(Ref*) {
    // showOverlay() can call this as well as the button, so the disabled menu alone would not stop
    // a second shop.
    if (m_pShopLayer) return;
    m_pMenu->setEnabled(false);
    m_pShopLayer = app::openOverlay("shop", this, 1000);
}

void MainMenuScene::onOptions(Ref*) {
    if (m_pOptionsLayer) return;
    m_pMenu->setEnabled(false);
    m_pOptionsLayer = app::openOverlay("options", this, 1000);
}

void MainMenuScene::onReplays(Ref*) {
    leaveFor("replays");
}

void MainMenuScene::onRank(Ref*) {
    g_iSceneType = 1;
    leaveFor(g_bShowRank ? "rank" : "name");
}

void MainMenuScene::leaveFor(const std::string& name) {
    m_pMenu->setEnabled(false);
    app::goToScreen(name);
}

void MainMenuScene::effectStar(Node* node) {
    node->setPosition(randomStarPlace());
}

void MainMenuScene::DrawNum(Node* parent, int value, Vec2 point, int align, int tagBase, int) {
    screens::drawMenuNumber(parent, "num_small.png", value, point, align, 1, tagBase);
}

void MainMenuScene::onBuyPoints() {
    showMsg_Rewarded();
}

void MainMenuScene::showMsg_Rewarded() {
    app::MessageBoxStyle style;
    style.designY = 490;
    style.boxScale = 1.5f;
    style.fontSize = 23;
    style.labelScale = 0.7f;
    style.holdSeconds = 2;
    style.fadeSeconds = 1.5f;
    app::showMessageBox(this, "Congrats! You've received 1000 diamonds!", 3, style);
}

void MainMenuScene::openGift() {
    // One gift at a time: a second one over the first would pay the day twice.
    if (m_pGiftLayer) return;
    m_pMenu->setEnabled(false);
    showCornerButtons(false);
    m_pGiftLayer = app::openOverlay("gift", this, 10);
}

void MainMenuScene::showCornerButtons(bool shown) {
    m_pCloseItem->setVisible(shown);
    m_pOptionsItem->setVisible(shown);
    m_pReplaysItem->setVisible(shown);
}

void MainMenuScene::showOverlay(const std::string& name, const std::string& message) {
    if (name == "shop") {
        onShop(nullptr);
    } else if (name == "options") {
        onOptions(nullptr);
    } else if (name == "gift") {
        openGift();
    } else if (name == "character") {
        m_pMenu->setEnabled(false);
        app::openOverlay("character", this, 70, message);
    }
}

void MainMenuScene::onOverlayClosed(const std::string& name) {
    if (name == "shop") {
        m_pShopLayer.reset();
        if (g_iSceneType == 1) m_pMenu->setEnabled(true);
    } else if (name == "options") {
        m_pOptionsLayer.reset();
        if (g_iSceneType == 1 && !m_pGiftLayer) m_pMenu->setEnabled(true);
    } else if (name == "gift") {
        m_pGiftLayer.reset();
        // The gift made itself the current screen; the menu is current again.
        g_iSceneType = 1;
        m_pMenu->setEnabled(true);
        showCornerButtons(true);
    } else if (name == "character") {
        // A dialog over the open gift or shop leaves the menu to them.
        if (!m_pGiftLayer && !m_pShopLayer && !m_pOptionsLayer) m_pMenu->setEnabled(true);
    }
}
