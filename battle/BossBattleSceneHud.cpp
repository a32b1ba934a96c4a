// The battle's head-up display: the pause and stock buttons with their numbers, the pause
// panel's nodes, the offers of five shields or five support calls for diamonds, the purchase
// messages and the achievement banners. The pause itself is in ...Pause.cpp, the hints in
// ...Tutorials.cpp.
#include <algorithm>

#include "app/Counters.h"
#include "app/Widgets.h"
#include "battle/BattleEnv.h"
#include "battle/BossBattleScene.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/audio/Audio.h"
#include "engine/base/StringFormat.h"
#include "engine/storage/SettingsStore.h"

using namespace engine;

namespace {

// Digit tags of the HUD numbers (each digit one tag up from the base).
constexpr int kDiamondDigits = 500, kSupportDigits = 800, kShieldDigits = 900;
// Tags of the offer panels (the continue offer is the level flow's).
constexpr int kSupportOfferTag = 1000, kContinueOfferTag = 1100, kShieldOfferTag = 1200;
constexpr int kOfferZ = 61; // tells the support offer from the first life icon (both tag 1000)
// Five of a kind for strictly more than this many diamonds.
constexpr int kOfferPrice = 10000;
constexpr int kOfferAmount = 5;

// One stock offer: the panel over the dimmed battle, the battle frozen.
void showOffer(BossBattleScene* scene, const char* image, int tag, void (BossBattleScene::*get)(Ref*),
               void (BossBattleScene::*close)(Ref*)) {
    if (scene->offerPanel(tag)) return; // already open
    scene->m_pBlackAlpha->setVisible(true);
    Sprite* panel = battle::makeSprite(image);
    CommonUtiles::setNormalScale(panel);
    panel->setPosition(winSize.width * 0.5f, winSize.height * 0.5f);
    scene->addChild(panel, kOfferZ, tag);
    const Size size = panel->getContentSize();
    MenuItemSprite* getItem = app::makeButton("need_get.png", scene, get);
    getItem->setPosition(0.5f * size.width, 0.115f * size.height);
    MenuItemSprite* closeItem = app::makeButton("need_close.png", scene, close);
    CommonUtiles::setAdjustScaleInNormal(closeItem); // round: not stretched with the panel
    closeItem->setPosition(0.9f * size.width, 0.913f * size.height);
    Menu* menu = Menu::createWithItems(getItem, closeItem);
    menu->setPosition(0, 0);
    panel->addChild(menu);

    scene->pauseGame();
    if (bOptionMusic) Audio::get().pauseAllEffects();
    scene->m_bPaused = true;
    scene->m_pHudMenu->setEnabled(false);
}

// Removes the offer panel a button belongs to (its menu's parent; the panel of the tag for a
// call without a button). The panel lives on to the end of the step: the pressed button is
// still running its callback.
void removeOfferPanel(BossBattleScene* scene, Ref* sender, int tag) {
    Node* panel = scene->offerPanel(tag);
    if (auto* item = dynamic_cast<Node*>(sender); item && item->getParent() && item->getParent()->getParent())
        panel = item->getParent()->getParent();
    if (!panel) return;
    panel->retain();
    panel->autorelease();
    panel->removeFromParent();
}

// What every way out of an offer does after its own work.
void leaveOffer(BossBattleScene* scene) {
    scene->m_pBlackAlpha->setVisible(false);
    scene->m_pHudMenu->setEnabled(true);
    if (bOptionMusic) {
        Audio::get().resumeBackgroundMusic();
        Audio::get().resumeAllEffects();
    }
}

// A purchase: the stock grows by five for the price, or nothing changes when the diamonds do
// not exceed it. Either way the offer closes and the battle runs again.
void buyFive(BossBattleScene* scene, Ref* sender, int tag, int& stock, const char* key, int digits, Vec2 at) {
    if (g_iDiamonds > kOfferPrice) {
        app::changeCounter(g_iDiamonds, -kOfferPrice);
        app::changeCounter(stock, kOfferAmount);
        SettingsStore& store = SettingsStore::shared();
        store.setInteger("Diamonds", g_iDiamonds);
        store.setInteger(key, stock);
        store.flush();
        scene->removeTagRange(kDiamondDigits, kDiamondDigits + 98);
        scene->DrawNum(g_iDiamonds, Vec2(getX(290), getY(37)), true, 50, kDiamondDigits, 1);
        scene->removeTagRange(digits, digits + 98);
        scene->DrawNum(stock, at, false, 50, digits, 1);
        scene->showPurchaseSuccessMsg();
    } else {
        scene->showPurchaseFailMsg();
    }
    removeOfferPanel(scene, sender, tag);
    scene->m_bPaused = false;
    scene->m_bFreeze = false;
    scene->m_bStateLock = false;
    scene->resumeGame();
    leaveOffer(scene);
}

void closeOffer(BossBattleScene* scene, Ref* sender, int tag) {
    removeOfferPanel(scene, sender, tag);
    scene->m_bPaused = false;
    scene->resumeGame();
    leaveOffer(scene);
}

// A new message box with its centred label, kept as the scene's message box.
Sprite* addMessageBox(BossBattleScene* scene, const char* text, int z) {
    Sprite* box = battle::makeSprite("msg.png");
    CommonUtiles::setAdjustScale(box);
    box->setPosition(winSize.width * 0.5f, getY(690));
    scene->addChild(box, z);
    scene->m_pMsgBox = box;
    scene->m_pMsgLabel = app::addMessageLabel(box, text, 30);
    return box;
}

// A purchase message: box and label fade out, then the box hides itself.
void showMessage(BossBattleScene* scene, const char* text) {
    if (scene->m_pMsgBox) scene->m_pMsgBox->removeFromParent(); // the previous one, faded or not
    Sprite* box = addMessageBox(scene, text, 61);
    scene->m_pMsgLabel->runAction(FadeOut::create(1.5f));
    box->runAction(
        Sequence::create(FadeOut::create(1.5f), CallFunc::create(scene, &BossBattleScene::hideMsg)));
}

} // namespace

// --- the HUD ---

void BossBattleScene::initMenu() {
    // The pause button and the two stock buttons (placed, and their numbers drawn, by layoutHud).
    m_pPauseItem = app::makeButton("btn_pause.png", this, &BossBattleScene::onPause);
    m_pSupportItem = app::makeButton("btn_support.png", this, &BossBattleScene::onSupportItem);
    m_pSupportItem->setAnchorPoint(Vec2(0, 0.5f));
    m_pShieldItem = app::makeButton("btn_shield.png", this, &BossBattleScene::onShieldItem);
    m_pShieldItem->setAnchorPoint(Vec2(1, 0.5f));
    m_pHudMenu = Menu::createWithItems(m_pPauseItem, m_pSupportItem, m_pShieldItem);
    m_pHudMenu->setPosition(0, 0);
    addChild(m_pHudMenu, 49);

    // The pause panel, hidden; its items at fractions of its height.
    m_pPausePanel = battle::makeSprite("BattleScene/pause_alpha.png");
    CommonUtiles::setNormalScale(m_pPausePanel); // its size places the items below
    m_pPausePanel->setVisible(false);
    addChild(m_pPausePanel, 60);
    const Size panel = m_pPausePanel->getContentSize();
    const char* sound = bOptionMusic ? "BattleScene/pause_sound_on.png" : "BattleScene/pause_sound_off.png";
    m_pSoundItem = app::makeButton(sound, this, &BossBattleScene::onSound);
    const struct {
        MenuItemSprite* item;
        float k;
    } items[] = {
        {app::makeButton("BattleScene/pause_continue.png", this, &BossBattleScene::onContinue), 0.6275f},
        {app::makeButton("BattleScene/pause_mainmenu.png", this, &BossBattleScene::onMainMenu), 0.52f},
        {m_pSoundItem, 0.418f},
        {app::makeButton("BattleScene/pause_shop.png", this, &BossBattleScene::onShop), 0.308f},
        {app::makeButton("BattleScene/pause_options.png", this, &BossBattleScene::onOptions), 0.203f},
    };
    m_pPauseMenu = Menu::create();
    m_pPauseMenu->setPosition(0, 0);
    for (const auto& row : items) {
        row.item->setPosition(0.5f * panel.width, row.k * panel.height);
        m_pPauseMenu->addChild(row.item);
    }
    m_pPausePanel->addChild(m_pPauseMenu);
    m_pContinueItem = items[0].item;
    m_pPauseMenu->setFocusedItem(m_pContinueItem);
    if (g_iPractice) {
        // Nothing is bought in a practice: what it changes goes back at its end, a purchase too.
        MenuItemSprite* shop = items[3].item;
        shop->setEnabled(false);
        if (Node* picture = shop->getNormalImage()) picture->setOpacity(110);
    }

    // The message box (each purchase message makes a new one) and the two hint arrows.
    addMessageBox(this, "", 41)->setVisible(false);
    auto arrow = [this](const char* image, Vec2 anchor) {
        Sprite* sprite = battle::makeSprite(image);
        sprite->setAnchorPoint(anchor);
        sprite->setVisible(false);
        addChild(sprite, 61);
        return sprite;
    };
    m_pTutorial1Arrow = arrow("BattleScene/tutorial1.png", Vec2(1, 0.5f));
    m_pTutorial2Arrow = arrow("BattleScene/tutorial2.png", Vec2(0, 0.5f));
}

// --- offers ---

Node* BossBattleScene::offerPanel(int tag) const {
    // The children are in z order: only those at the offers' z are looked at, not the bullets.
    const auto& children = getChildren();
    auto it = std::lower_bound(children.begin(), children.end(), kOfferZ,
                               [](const Node* child, int z) { return child->getZOrder() < z; });
    for (; it != children.end() && (*it)->getZOrder() == kOfferZ; ++it)
        if ((*it)->getTag() == tag) return *it;
    return nullptr;
}

void BossBattleScene::showShieldOffer() {
    if (g_iPractice) return; // nothing is bought in a practice: an empty stock stays empty
    showOffer(this, "need_extra_shield.png", kShieldOfferTag, &BossBattleScene::onGetExtraShield,
              &BossBattleScene::onGetExtraShieldClose);
}

void BossBattleScene::showSupportOffer() {
    if (g_iPractice) return;
    showOffer(this, "need_extrasupport.png", kSupportOfferTag, &BossBattleScene::onGetExtraSupport,
              &BossBattleScene::onGetExtraSupportClose);
}

void BossBattleScene::onGetExtraShield(Ref* sender) {
    const bool bought = g_iDiamonds > kOfferPrice;
    buyFive(this, sender, kShieldOfferTag, g_iShields, "ShieldItemCount", kShieldDigits,
            Vec2(getX(425), getY(775)));
    if (!bought) return;
    // The bubble is back for good: no blink left over from an entry without shields.
    if (m_pShieldSprite) {
        m_pShieldSprite->stopAllActions();
        m_pShieldSprite->setOpacity(255);
    }
    m_bShieldOn = true;
}

void BossBattleScene::onGetExtraShieldClose(Ref* sender) {
    closeOffer(this, sender, kShieldOfferTag);
}

void BossBattleScene::onGetExtraSupport(Ref* sender) {
    buyFive(this, sender, kSupportOfferTag, g_iSupports, "SupportItemCount", kSupportDigits,
            Vec2(getX(95), getY(775)));
}

void BossBattleScene::onGetExtraSupportClose(Ref* sender) {
    closeOffer(this, sender, kSupportOfferTag);
}

// --- purchase messages ---

void BossBattleScene::showPurchaseSuccessMsg() {
    showMessage(this, "Purchase Success!");
}

void BossBattleScene::showPurchaseFailMsg() {
    showMessage(this, "Purchase Failed!");
}

void BossBattleScene::hideMsg() {
    if (m_pMsgBox) m_pMsgBox->setVisible(false);
    // The HUD stays off under the continue offer and once the battle is decided.
    if (!offerPanel(kContinueOfferTag) && !isOutcomeFinal()) m_pHudMenu->setEnabled(true);
}

// --- achievement banners ---

namespace {
// Where the commander's dialog is made: its centre 80 design points above the screen.
float commanderDialogStartY() {
    return winSize.height + 80 * fScaleY;
}
} // namespace

Sprite* BossBattleScene::makeCommanderDialog() {
    Sprite* dialog = battle::makeSprite("woman_small_dlg.png");
    CommonUtiles::setNormalScale(dialog);
    dialog->setPosition(winSize.width * 0.5f, commanderDialogStartY());
    addChild(dialog, 70);
    return dialog;
}

float BossBattleScene::commanderDialogDrop(const Node* dialog) const {
    // The top bar is centred on design y 40 with the uniform scale; the dialog's top edge comes
    // to rest on the bar's lower edge. Never less than the 160 design points that bring the
    // whole dialog onto the screen.
    const SpriteFrame* bar = SpriteFrameCache::getInstance().spriteFrameByName("top_pad.png");
    const float barBottom = getY(40) - (bar ? 0.5f * bar->getOriginalSize().height * fScaleN : 0);
    const float rest = barBottom - 0.5f * dialog->boundingBox().size.height;
    return std::max(160 * fScaleY, commanderDialogStartY() - rest);
}

void BossBattleScene::appearNotification(int index) {
    // A practice earns nothing: the flag its caller set goes back when the practice ends.
    if (index < 0 || index >= kAchievements || g_iPractice) return;
    Sprite* dialog = makeCommanderDialog();
    m_iRunningNotifications += 1;

    Sprite* badge = battle::makeSprite(format("item_%d.png", index + 1));
    badge->setAnchorPoint(Vec2(0, 0.5f));
    const Size size = dialog->getContentSize();
    badge->setPosition(0.36f * size.width, 0.3f * size.height);
    dialog->addChild(badge);

    SettingsStore& store = SettingsStore::shared();
    store.setInteger(format("AchievementItemFlag%d", index + 1), 1);
    store.flush();

    // Banners raised together queue up, one every 2.5 s.
    const float wait = static_cast<float>(m_iRunningNotifications - 1) * 2.5f;
    const float drop = commanderDialogDrop(dialog);
    dialog->runAction(Sequence::create(DelayTime::create(wait), MoveBy::create(0.3f, Vec2(0, -drop)),
                                       DelayTime::create(2.0f), MoveBy::create(0.2f, Vec2(0, drop)),
                                       CallFuncN::create(this, &BossBattleScene::decreaseRuningAchievement)));
}

// Uploaded with the battle, not when the first banner shows: decoding and uploading the sheet then
// (2048 x 432) held that frame for about 30 ms.
void BossBattleScene::texturesUsed(std::vector<Texture2D*>& out) const {
    Layer::texturesUsed(out);
    if (std::find(std::begin(g_iAchievementItemFlag), std::end(g_iAchievementItemFlag), 0) ==
        std::end(g_iAchievementItemFlag))
        return;
    if (SpriteFrame* badge = SpriteFrameCache::getInstance().spriteFrameByName("item_1.png"))
        out.push_back(badge->getTexture());
}

void BossBattleScene::reachAchievement(int index) {
    if (index < 0 || index >= kAchievements || g_iAchievementItemFlag[index] != 0) return;
    g_iAchievementItemFlag[index] = 1;
    appearNotification(index);
}

void BossBattleScene::decreaseRuningAchievement(Node* node) {
    node->removeFromParent();
    if (m_iRunningNotifications > 0) m_iRunningNotifications -= 1;
}
