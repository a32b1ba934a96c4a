/*
 * Sells levels for six rows: one callback takes the taps and branches on the sender's tag, a
 * purchase raises a global level against the global diamond balance, and the figures are rebuilt
 * from those globals. The scene keeps no copy of level or balance, so calling showNumbers() after
 * a change brings the screen up to date. An ordinary purchase is stored at once, while the
 * tutorial's stays in memory until its back button is tapped. The buttons must exist before the
 * first showNumbers(), because a row at the maximum changes its button's picture.
 */
#include "screens/PlaneUpgradeScene.h"

#include <algorithm>

#include "app/CommonUtiles.h"
#include "app/Counters.h"
#include "app/GameGlobals.h"
#include "app/GameState.h"
#include "app/Screens.h"
#include "app/Widgets.h"
#include "bridge/Rewards.h"
#include "engine/actions/IntervalActions.h"
#include "engine/core/NotificationCenter.h"
#include "engine/storage/SettingsStore.h"
#include "screens/MenuNumbers.h"

using namespace engine;

namespace {

// These share one tag space with the row buttons, whose tags are 1 to 6, so they have to stay
// above kRows.
enum Tag { kBackTag = 7, kGetDiamondsTag = 8, kTutorialUpgradeTag = 9, kTutorialBackTag = 10 };
// Must stay the index of the g_iLevel_Child entry in kRowTable: the tutorial takes its price
// through this number but changes that global directly.
constexpr int kWingmanRow = 2;

struct Row {
    // Points at the live global, so a write through levelOfRow() changes the game's own level. It
    // is null in row 0, which only lets tags serve as indices.
    int* level;
    const char* key;
    int prices[PlaneUpgradeScene::kMaxLevel]; // from level 0..9 to the next
};

// In row order (button tag = row number).
const Row kRowTable[PlaneUpgradeScene::kRows + 1] = {
    {nullptr, "", {}},
    {&g_iLevel_GetCoin, "LevelOfGetCoin", {300, 500, 1200, 2400, 3600, 5000, 7000, 9000, 12000, 15000}},
    {&g_iLevel_Child, "LevelOfChild", {500, 1500, 2000, 3500, 5000, 7000, 9000, 12000, 15000, 20000}},
    {&g_iLevel_Gun, "LevelOfGun", {1000, 2500, 3000, 5000, 7000, 9000, 12000, 15000, 20000, 25000}},
    {&g_iLevel_BestState,
     "LevelOfBestState",
     {2000, 3000, 5000, 10000, 20000, 30000, 40000, 50000, 60000, 70000}},
    {&g_iLevel_Shield, "LevelOfShield", {3000, 5000, 10000, 20000, 30000, 40000, 50000, 60000, 70000, 80000}},
    {&g_iLevel_Support,
     "LevelOfSupport",
     {5000, 10000, 20000, 30000, 40000, 50000, 60000, 70000, 80000, 90000}},
};

// Rows 1-3 show the rate after the next upgrade: the number ending at `number`, the sign at `sign`.
struct RatePlace {
    Vec2 number, sign;
};
// Indexed by row - 1. The y values are listed because they don't follow the even 100-point spacing
// of the rows.
constexpr RatePlace kRates[] = {{{300, 176}, {325, 176}}, {{330, 262}, {352, 262}}, {{330, 364}, {352, 364}}};

// The dark picture at 60 covers figures, menu and ordinary messages; only what lies at 61 or above
// stays bright in the tutorial.
constexpr int kFiguresZ = 1, kBarsZ = 2, kMenuZ = 3, kMessageZ = 3, kDimZ = 60, kTutorialZ = 61;
// Digits take consecutive tags, so the step of 10 leaves room for ten digits per row, and row 6's
// prices start at 160, still below the rates.
constexpr int kPriceTag = 100, kRateTag = 200, kBalanceTag = 300; // + 10 x row for prices and rates
// DrawNum() tests only for the yellow value, so the 2 passed for the rates also selects the blue
// strip.
constexpr int kYellowFont = 1, kBlueFont = 0;

// Turns design coordinates into screen points. Fractions are cut off before the conversion, so
// only whole design points make a difference.
Vec2 design(float x, float y) {
    return Vec2(getX(static_cast<int>(x)), getY(static_cast<int>(y)));
}

Sprite* addSprite(Node* parent, const std::string& picture, Vec2 at, int z) {
    Sprite* sprite = app::makeSprite(picture);
    CommonUtiles::setNormalScale(sprite);
    sprite->setPosition(at);
    parent->addChild(sprite, z);
    return sprite;
}

} // namespace

// Row 3 at level 2 gives 3000, the price of level 3. A result of 0 means there is nothing to buy,
// not a free level, so callers test the level against kMaxLevel first.
int PlaneUpgradeScene::price(int row, int level) {
    if (row < 1 || row > kRows || level < 0 || level >= kMaxLevel) return 0;
    return kRowTable[row].prices[level];
}

// Has no range check, unlike price(): the row must be 1 to 6, since row 0 would dereference a null
// pointer.
int& PlaneUpgradeScene::levelOfRow(int row) {
    return *kRowTable[row].level;
}

Scene* PlaneUpgradeScene::scene() {
    return app::sceneHolding("upgrade", create());
}

PlaneUpgradeScene* PlaneUpgradeScene::create() {
    return createNode<PlaneUpgradeScene>();
}

bool PlaneUpgradeScene::init() {
    if (!Layer::init()) return false;
    // onOverlayClosed() tests for this same value before it touches the menu.
    g_iSceneType = 7;
    addSprite(this, "PlaneUpgradeScene/update.jpg", Vec2(winSize.width * 0.5f, winSize.height * 0.5f), 0);
    // The figures get a node of their own so that showNumbers() can wipe them all without touching
    // background, buttons or messages.
    m_pFigures = Node::create();
    addChild(m_pFigures, kFiguresZ);
    initMenu();
    showNumbers();
    return true;
}

void PlaneUpgradeScene::onEnter() {
    Layer::onEnter();
    // The callback captures this as a raw pointer, so onExit() has to remove it; a grant arriving
    // after the screen's end would otherwise call into a dead object.
    NotificationCenter::getInstance().addObserver(this, bridge::kGoodsGrantedEvent,
                                                  [this](Ref*) { showNumbers(); });
}

void PlaneUpgradeScene::onExit() {
    NotificationCenter::getInstance().removeObserver(this, bridge::kGoodsGrantedEvent);
    Layer::onExit();
}

void PlaneUpgradeScene::initMenu() {
    m_pMenu = Menu::create();
    m_pMenu->setPosition(0, 0);
    for (int row = 1; row <= kRows; ++row) {
        MenuItemSprite* button =
            app::makeButton("PlaneUpgradeScene/btn_upgrade.png", this, &PlaneUpgradeScene::backCallBack, 255);
        button->setTag(row);
        CommonUtiles::setNormalScale(button);
        // Row 1 lands at y 165 and row 6 at 665; row 2 at 265 is the spot the tutorial's button
        // and hint use.
        button->setPosition(design(417, 65 + 100 * row));
        m_pMenu->addChild(button);
        m_pRowButtons[row] = button;
    }
    MenuItemSprite* back = app::makeButton("back.png", this, &PlaneUpgradeScene::backCallBack);
    back->setTag(kBackTag);
    CommonUtiles::setNormalScale(back);
    back->setPosition(design(100, 755));
    m_pMenu->addChild(back);
    MenuItemSprite* getDiamonds =
        app::makeButton("PlaneUpgradeScene/btn_getDiamond.png", this, &PlaneUpgradeScene::backCallBack);
    getDiamonds->setTag(kGetDiamondsTag);
    CommonUtiles::setNormalScale(getDiamonds);
    getDiamonds->setPosition(design(410, 755));
    m_pMenu->addChild(getDiamonds);
    // The flag is true once the tutorial has been completed, so these two buttons pulse only on
    // later visits.
    if (g_bPlaneUpgradeTutorial) {
        app::pulseForever(getDiamonds, 1);
        app::pulseForever(back, 1.1f);
    }
    addChild(m_pMenu, kMenuZ);
    if (g_bPlaneUpgradeTutorial) return;

    // The first visit: everything dark but one wingman upgrade, which is paid whatever the balance.
    m_pMenu->setEnabled(false);
    addSprite(this, "black_alpha.png", Vec2(winSize.width * 0.5f, winSize.height * 0.5f), kDimZ);
    m_pTutorialButton =
        app::makeButton("PlaneUpgradeScene/btn_upgrade.png", this, &PlaneUpgradeScene::backCallBack, 255);
    m_pTutorialButton->setTag(kTutorialUpgradeTag);
    CommonUtiles::setNormalScale(m_pTutorialButton);
    // Lies exactly over the wingman row's own button, but carries a different tag, which leads to
    // the purchase without a balance check.
    m_pTutorialButton->setPosition(design(417, 265));
    m_pTutorialMenu = Menu::create({m_pTutorialButton});
    m_pTutorialMenu->setPosition(0, 0);
    addChild(m_pTutorialMenu, kTutorialZ);
    m_pTutorialHint = addSprite(this, "PlaneUpgradeScene/tutorial.png", design(417, 265), kTutorialZ);
    m_pTutorialHint->runAction(
        RepeatForever::create(Sequence::create(FadeOut::create(0.5f), FadeIn::create(0.5f))));
}

void PlaneUpgradeScene::backCallBack(Ref* sender) {
    const int tag = static_cast<Node*>(sender)->getTag();
    switch (tag) {
    case kBackTag:
        app::goToScreen("menu");
        break;
    case kGetDiamondsTag:
        showOverlay("shop", "");
        break;
    case kTutorialUpgradeTag:
        onTutorialUpgrade();
        break;
    case kTutorialBackTag:
        onTutorialBack();
        break;
    default:
        // A row button's tag is its row number and passes straight through; other tags are
        // ignored.
        if (tag >= 1 && tag <= kRows) upgradeRow(tag);
        break;
    }
}

void PlaneUpgradeScene::upgradeRow(int row) {
    int& level = levelOfRow(row);
    if (level < kMaxLevel) {
        // Read before the level changes. With the gun at level 1 the cost is 2500: a balance of
        // 2500 is refused, while 2501 leaves 1 diamond and level 2.
        const int cost = price(row, level);
        // A balance exactly equal to the price is refused.
        if (g_iDiamonds <= cost) {
            LevelupShow(false);
        } else {
            app::changeCounter(g_iDiamonds, -cost);
            ++level;
            SettingsStore& store = SettingsStore::shared();
            store.setInteger("Diamonds", g_iDiamonds);
            store.setInteger(kRowTable[row].key, level);
            // Balance and level are both set before this single flush, so neither is written out
            // without the other.
            store.flush();
            LevelupShow(true);
        }
    }
    // Also reached after a refusal or at the maximum, where it applies the unchanged level again.
    if (row == kWingmanRow) app::applyWingmanLevel(g_iLevel_Child);
}

// At the maximum level nothing is bought or charged, but the way out still appears, so the
// tutorial can't get stuck.
void PlaneUpgradeScene::onTutorialUpgrade() {
    if (g_iLevel_Child < kMaxLevel) {
        // Paid without looking at the balance; a balance too small for it ends at 0. Stored with
        // the level when the tutorial is left, so the stored state never has one without the other.
        app::changeCounter(g_iDiamonds, -price(kWingmanRow, g_iLevel_Child));
        // Raised only after the price was taken: from level 0 the charge is 500, and a balance of
        // 300 ends at 0.
        ++g_iLevel_Child;
        LevelupShow(true);
    }
    // This button sent the running callback, so it is hidden rather than removed and stays a child
    // of the first tutorial menu.
    m_pTutorialButton->setVisible(false);
    MenuItemSprite* back = app::makeButton("back.png", this, &PlaneUpgradeScene::backCallBack);
    back->setTag(kTutorialBackTag);
    CommonUtiles::setNormalScale(back);
    back->setPosition(design(100, 755));
    Menu* menu = Menu::create({back});
    menu->setPosition(0, 0);
    addChild(menu, kTutorialZ);
    // From here on the member means the second menu, the one onTutorialBack() disables.
    m_pTutorialMenu = menu;
    m_pTutorialHint->setPosition(design(100, 755));
    app::applyWingmanLevel(g_iLevel_Child);
}

void PlaneUpgradeScene::onTutorialBack() {
    m_pTutorialMenu->setEnabled(false); // one way out
    g_bPlaneUpgradeTutorial = true;
    SettingsStore& store = SettingsStore::shared();
    // The key has to match the wingman entry in kRowTable, since ordinary upgrades store the same
    // level under that one.
    store.setInteger("LevelOfChild", g_iLevel_Child);
    store.setInteger("Diamonds", g_iDiamonds);
    store.setBool("PlaneUpgradeTutorial", true);
    store.flush();
    app::goToScreen(g_bShowRank ? "rankup" : "name");
}

void PlaneUpgradeScene::LevelupShow(bool success) {
    // The previous message goes first, so quick taps don't stack messages. The counted reference
    // keeps the box alive even once it has left the scene.
    if (m_pMsgBox) m_pMsgBox->removeFromParentAndCleanup(true);
    // The first visit's dark screen would hide the message at its usual place under it.
    const int z = g_bPlaneUpgradeTutorial ? kMessageZ : kTutorialZ + 1;
    m_pMsgBox = app::showMessageBox(this, success ? "Upgrade Success!" : "Diamond Shortage!", z,
                                    app::MessageBoxStyle{});
    endShowMsg();
}

void PlaneUpgradeScene::endShowMsg() {
    showNumbers();
}

void PlaneUpgradeScene::showNumbers() {
    m_pFigures->removeAllChildren();
    for (int row = 1; row <= kRows; ++row) {
        const int level = levelOfRow(row);
        if (level < kMaxLevel) {
            DrawNum(price(row, level), design(83, 70 + 100 * row), 1, kPriceTag + 10 * row, kYellowFont);
        } else {
            // The picture is never set back here, as levels on this screen only rise.
            app::setButtonPicture(m_pRowButtons[row], "PlaneUpgradeScene/max.png", 255);
        }
        for (int i = 0; i < kMaxLevel; ++i) {
            Sprite* arrow = addSprite(m_pFigures, "arrow.png", design(205 + 15 * i, 25 + 100 * row), kBarsZ);
            // At level 3 the arrows 0 to 2 stay solid and 3 to 9 are faint.
            if (i >= level) arrow->setOpacity(50);
        }
        if (row <= 3) {
            const RatePlace& rate = kRates[row - 1];
            // Level 0 shows 10 and level 9 shows 100; the cap keeps level 10 at 100 instead of
            // 110.
            DrawNum(10 * std::min(level + 1, kMaxLevel), design(rate.number.x, rate.number.y), 2,
                    kRateTag + 10 * row, 2);
            addSprite(m_pFigures, "PlaneUpgradeScene/num_rate.png", design(rate.sign.x, rate.sign.y), kBarsZ);
        }
    }
    Sprite* diamond = app::makeSprite("diamond.png");
    // Sets its own reduced scale, which is why it doesn't go through addSprite().
    diamond->setScale(fScaleN * fScaleRetina * 0.6f);
    diamond->setPosition(design(60, 80));
    m_pFigures->addChild(diamond, kBarsZ);
    DrawNum(g_iDiamonds, design(90, 80), 1, kBalanceTag, kBlueFont);
}

// The digits become children of m_pFigures, so a number lasts until the next showNumbers() clears
// that node.
void PlaneUpgradeScene::DrawNum(int value, Vec2 point, int align, int tagBase, int font) {
    if (font == kYellowFont) {
        screens::drawMenuNumber(m_pFigures, "PlaneUpgradeScene/num_yellow.png", value, point, align, 1,
                                tagBase, 8);
    } else {
        screens::drawMenuNumber(m_pFigures, "PlaneUpgradeScene/num_blue.png", value, point, align, 1, tagBase,
                                5);
    }
}

void PlaneUpgradeScene::showOverlay(const std::string& name, const std::string&) {
    if (name != "shop") return;
    // Keeps taps from reaching the upgrade buttons while the shop is open; onOverlayClosed() lifts
    // it.
    m_pMenu->setEnabled(false);
    m_pShopLayer = app::openOverlay("shop", this, 1000);
}

void PlaneUpgradeScene::onOverlayClosed(const std::string& name) {
    if (name != "shop") return;
    // Released before the screen check, so the shop's reference is dropped even when the rest is
    // skipped.
    m_pShopLayer.reset();
    if (g_iSceneType != 7) return;
    // Back from the shop: the menu takes taps again, unless the first-visit tutorial holds it.
    m_pMenu->setEnabled(g_bPlaneUpgradeTutorial);
    showNumbers();
}
