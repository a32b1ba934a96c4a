/*
 * Draws the seven-slot gift calendar and carries one payout from the tap to the closing of the
 * layer. init() reads g_iPassDay, which the main menu raises when it finds a new day, and
 * backCallBack() pays, stores and starts the mark's animation. The end of that animation calls
 * showCharacter(), and the dialog's closing returns through onOverlayClosed() to returnScene().
 * m_strMessage ties the steps together: empty means unpaid, afterwards it is the text for the
 * dialog.
 */
#include "screens/GiftLayer.h"

#include <algorithm>
#include <cstdlib> // lrand48()

#include "app/CommonUtiles.h"
#include "app/Counters.h"
#include "app/GameGlobals.h"
#include "app/Screens.h"
#include "app/Widgets.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Clock.h"
#include "engine/base/StringFormat.h"
#include "engine/storage/SettingsStore.h"

using namespace engine;

namespace {

constexpr int kSlots = 7;
// Design positions of the slots of gift days 1..7.
constexpr Vec2 kSlotPlaces[kSlots + 1] = {
    {0, 0}, {130, 264}, {260, 264}, {390, 264}, {130, 426}, {260, 426}, {390, 426}, {260, 580},
};
constexpr int kGlowZ = 1, kSlotZ = 2, kMarkZ = 3;
constexpr float kButtonPulseDelay = 1;
constexpr int kCharacterZ = 70;

// The gift day shown and paid: days before the first count as the first.
int giftDay() {
    return std::max(g_iPassDay, 1);
}

// The slot of a gift day: days after the seventh share the seventh's.
int slotOfDay(int day) {
    return std::min(day, kSlots);
}

// Slots run from 1 to 7; entry 0 of kSlotPlaces is a filler that lets the slot number serve as the
// index.
Sprite* addAtSlot(Node* parent, const std::string& picture, int slot, int z) {
    Sprite* sprite = app::makeSprite(picture);
    CommonUtiles::setNormalScale(sprite);
    sprite->setPosition(getX(static_cast<int>(kSlotPlaces[slot].x)),
                        getY(static_cast<int>(kSlotPlaces[slot].y)));
    parent->addChild(sprite, z);
    return sprite;
}

} // namespace

GiftLayer* GiftLayer::create() {
    return createNode<GiftLayer>();
}

// The braces give diamonds, supports, shields and text in that order. Any day outside 1 to 6 falls
// to the default, zero and negative ones too, so backCallBack() passes a day clamped by giftDay().
// The amounts are typed again in the texts, so change both together.
GiftLayer::Reward GiftLayer::rewardOfDay(int day, bool shieldsWon) {
    switch (day) {
    case 1:
        return {500, 0, 0, "Welcome,\nYou got 500 diamonds."};
    case 2:
        return {0, 1, 1, "Welcome,\nYou got Support X 1\n and Shield X 1."};
    case 3:
        return {1000, 0, 0, "Welcome,\nYou got 1000 diamonds."};
    case 4:
        return shieldsWon ? Reward{0, 0, 2, "Welcome,\nYou got Shield X 2."}
                          : Reward{0, 2, 0, "Welcome,\nYou got Support X 2."};
    case 5:
        return {1500, 0, 0, "Welcome,\nYou got 1500 diamonds."};
    case 6:
        return {2000, 0, 0, "Welcome,\nYou got 2000 diamonds"};
    default:
        return shieldsWon ? Reward{1000, 0, 2, "Welcome,\nYou got Shield X 2\n and 1000 diamonds\u3002"}
                          : Reward{1000, 2, 0, "Welcome,\nYou got Support X 2\n and 1000 diamonds."};
    }
}

bool GiftLayer::init() {
    if (!Layer::init()) return false;
    setName("gift");
    g_iSceneType = 5;
    const float W = winSize.width, H = winSize.height;

    Sprite* dim = app::makeSprite("black_alpha.png");
    CommonUtiles::setNormalScale(dim);
    dim->setPosition(W * 0.5f, H * 0.5f);
    addChild(dim, 0);
    Sprite* panel = app::makeSprite("GiftLayer/bg.png");
    CommonUtiles::setNormalScale(panel);
    panel->setPosition(W * 0.5f, H * 0.53f);
    addChild(panel, 0);

    for (int d = 1; d <= kSlots; ++d)
        m_pSlots[d] = addAtSlot(this, format("GiftLayer/item%d.png", d), d, kSlotZ);

    const int day = giftDay();
    // On day 3 the glow is at slot 3 and the marks are on 1 and 2. From day 8 the glow stays at
    // slot 7 and all seven slots are marked.
    addAtSlot(this, day <= 6 ? "GiftLayer/goldmask1.png" : "GiftLayer/goldmask2.png", slotOfDay(day), kGlowZ);
    for (int d = 1; d <= std::min(day - 1, kSlots); ++d)
        addAtSlot(this, "GiftLayer/passmark.png", d, kMarkZ);

    MenuItemSprite* get = app::makeButton("GiftLayer/btn_get.png", this, &GiftLayer::backCallBack, 100);
    CommonUtiles::setNormalScale(get);
    get->setPosition(getX(261), getY(678));
    app::pulseForever(get, kButtonPulseDelay);
    m_pMenu = Menu::create({get});
    m_pMenu->setPosition(0, 0);
    addChild(m_pMenu, 1);
    return true;
}

void GiftLayer::backCallBack(Ref*) {
    // The text can serve as the paid flag because every reward has a non-empty one.
    if (!m_strMessage.empty()) return; // paid already
    // The button takes no second tap while the mark pops up.
    m_pMenu->setEnabled(false);
    // The main menu compares this with the current day of the month, so a menu built later today
    // does not open the gift again.
    g_time = today().tm_mday;
    g_iPassDay = giftDay();
    const Reward reward = rewardOfDay(g_iPassDay, (lrand48() & 1) != 0);
    app::changeCounter(g_iDiamonds, reward.diamonds);
    app::changeCounter(g_iSupports, reward.supports);
    app::changeCounter(g_iShields, reward.shields);
    m_strMessage = reward.message;

    SettingsStore& store = SettingsStore::shared();
    // Stored before the animation starts, so quitting during it does not lose the payout.
    store.setInteger("SupportItemCount", g_iSupports);
    store.setInteger("ShieldItemCount", g_iShields);
    store.setInteger("GiftDay", g_iPassDay);
    store.setInteger("Diamonds", g_iDiamonds);
    store.setInteger("LastSpinTime", g_time);
    store.flush();

    Sprite* mark = addAtSlot(this, "GiftLayer/passmark.png", slotOfDay(g_iPassDay), kMarkZ);
    // 1.9 times 0.5263158 is 1, so the mark swells and comes back to its own size.
    mark->runAction(Sequence::create(EaseSineInOut::create(ScaleBy::create(0.1f, 1.9f)),
                                     EaseSineInOut::create(ScaleBy::create(0.3f, 0.5263158f)),
                                     CallFunc::create(this, &GiftLayer::showCharacter)));
}

void GiftLayer::showCharacter() {
    m_pMenu->setEnabled(false);
    app::openOverlay("character", this, kCharacterZ, m_strMessage);
}

void GiftLayer::returnScene() {
    app::closeOverlay(this, "gift");
}

void GiftLayer::onOverlayClosed(const std::string& name) {
    if (name == "character") returnScene();
}
