/*
 * Lets the player turn a ring of six plane cards, watch the chosen plane fire, buy a locked one
 * and leave with the choice. g_iPlayerType holds that choice: turn() changes it at once, turnCards
 * animates for 0.3 s, and changeCharacter then rebuilds preview, timers, portrait, lock and card
 * order from it. The preview's timers call the battle's gun functions with this layer as host, and
 * the shots come back through the launch methods. Opening the purchase dialog pauses the director;
 * closing it or leaving the scene resumes it.
 */
#include "screens/SelectPlaneScene.h"

#include <algorithm>
#include <cmath>

#include "app/CommonUtiles.h"
#include "app/Counters.h"
#include "app/GameGlobals.h"
#include "app/Screens.h"
#include "app/Widgets.h"
#include "battle/MyPlane.h"
#include "engine/actions/Animate.h"
#include "engine/actions/EaseActions.h"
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

// Modulus of the ring arithmetic below. The member array m_pCards is declared with a literal 6,
// and the prices (planes 4 to 6) and hints (1 to 3) split the same six types, so another card
// would touch them too.
constexpr int kCards = 6;

// Carousel slots, design points; slot 0 is the front.
constexpr int kSlotX[kCards] = {260, 410, 400, 260, 120, 110};
// Paired with kSlotX by index: slot 1 is (410, 500) to the right of the front, slot 5 is (110,
// 500) to its left, and slot 3 at (260, 480) is the one opposite.
constexpr int kSlotY[kCards] = {510, 500, 490, 480, 490, 500};

// Diamonds of planes 4, 5 and 6; strictly more must be owned.
constexpr int kPlanePrices[3] = {25000, 50000, 100000};

// The hint of the locked planes 1 to 3 (1 is never locked).
constexpr const char* kLockedHints[3] = {"", "Complete Level 2!", "Complete Level 6!"};

// The preview's timer periods, seconds.
constexpr float kMainGunSeconds = 1.0f / 6;
constexpr float kChildGunSeconds = 1.0f / 3;
constexpr float kPodSeconds = 2;
constexpr float kLauncherSeconds = 1.0f / 3;

// The preview's flights that differ from the battle's.
constexpr float kShortFlightSeconds = 0.5f; // bullets of types 1-4 fly up half a screen
constexpr float kPodOnSeconds = 1.5f;       // every pod missile then to (W/2, 1.25 H)
constexpr float kLauncherOutSeconds = 0.5f;
constexpr float kLauncherOnSeconds = 1.5f;

// Folds a type that stepped off either end back into 1 to 6: 0 gives (0 - 1 + 6) % 6 + 1 = 6, and
// 7 gives 12 % 6 + 1 = 1. Adding kCards keeps the left side of % from going negative, which holds
// for types from -5 up.
int wrapType(int type) {
    return (type - 1 + kCards) % kCards + 1;
}

// The range test comes first, so a type outside 1 to 6 counts as locked and does not index the
// array.
bool unlocked(int type) {
    return type >= 1 && type <= kCards && g_bMyPlaneUnLockState[type - 1];
}

// Uses the same factor as scaleToHalf; otherwise a card placed at the start would differ in size
// from one that shrank in a turn.
void setHalfScale(Node* card) {
    card->setScaleX(0.5f * fScaleX * fScaleRetina);
    card->setScaleY(0.5f * fScaleY * fScaleRetina);
}

// Takes the 0.3 s that turnCards gives its moves and its delay, as scaleToFull does. Change these
// times together, or changeCharacter would run before a card has reached its size.
ActionInterval* scaleToHalf() {
    return ScaleTo::create(0.3f, 0.5f * fScaleX * fScaleRetina, 0.5f * fScaleY * fScaleRetina);
}

ActionInterval* scaleToFull() {
    return ScaleTo::create(0.3f, fScaleX * fScaleRetina, fScaleY * fScaleRetina);
}

// A picture at a design point, normal scale, child of `parent` at z.
Sprite* addPicture(Node* parent, const std::string& image, int x, int y, int z) {
    Sprite* sprite = app::makeSprite(image);
    CommonUtiles::setNormalScale(sprite);
    sprite->setPosition(getX(x), getY(y));
    parent->addChild(sprite, z);
    return sprite;
}

} // namespace

// Type 5 reads kPlanePrices[1], 50000. The range test guards the table index.
int SelectPlaneScene::price(int type) {
    return type >= 4 && type <= 6 ? kPlanePrices[type - 4] : 0;
}

Scene* SelectPlaneScene::scene() {
    return app::sceneHolding("plane", create());
}

SelectPlaneScene* SelectPlaneScene::create() {
    return createNode<SelectPlaneScene>();
}

bool SelectPlaneScene::init() {
    if (!Layer::init()) return false;
    const float W = winSize.width, H = winSize.height;

    // Music that is already playing carries on and is not restarted; with the option off nothing
    // starts.
    if (!Audio::get().isBackgroundMusicPlaying() && bOptionMusic) playBKGSound("sound/stage.ogg", true);
    TextureCache::getInstance().addImage("num_money.png");
    TextureCache::getInstance().addImage("num_small.png");
    // onOverlayClosed compares with this 2 before it gives the menu back after the shop.
    g_iSceneType = 2;
    setTouchEnabled(true);

    Sprite* background = app::makeSprite("PlaneMergeScene/bg.jpg");
    CommonUtiles::setNormalScale(background);
    background->setPosition(W * 0.5f, H * 0.5f);
    addChild(background, 0);
    Sprite* platform = addPicture(this, "SelectPlaneScene/platform.png", 260, 583, 1);
    // Ten units on a screen 800 high, scaled with H: a height of 1600 gives 20. The second move is
    // the exact negative of the first, so the platform does not drift.
    const Vec2 bob(0, 10 * H / 800);
    platform->runAction(RepeatForever::create(Sequence::create(MoveBy::create(1, bob), MoveBy::create(1, -bob))));
    addPicture(this, "SelectPlaneScene/fg.png", 260, 400, 5);
    m_pBackdrop = app::makeSprite("SelectPlaneScene/plane_bg1.png");
    CommonUtiles::setAdjustScale(m_pBackdrop);
    m_pBackdrop->setPosition(getX(260), getY(266));
    addChild(m_pBackdrop, 0);
    addPicture(this, "SelectPlaneScene/frame.png", 260, 400, 6);

    // The type is folded first so that the slot arithmetic starts from an index of 0 to 5. With
    // type 3 in front (index 2), card 3 gets slot 1 and card 0 gets (0 - 2 + 6) % 6 = 4.
    const int front = wrapType(g_iPlayerType) - 1;
    for (int k = 0; k < kCards; ++k) {
        Sprite* card = app::makeSprite(format("SelectPlaneScene/plane%d.png", k + 1));
        const int slot = (k - front + kCards) % kCards;
        if (slot == 0) CommonUtiles::setNormalScale(card);
        else setHalfScale(card);
        card->setPosition(getX(kSlotX[slot]), getY(kSlotY[slot]));
        addChild(card, 2);
        m_pCards[static_cast<size_t>(k)] = card;
    }
    // Has to exist before initMenu: changeCharacter runs there and shows the dimmer with a
    // purchase dialog if the current plane is a locked 4, 5 or 6.
    m_pDimmer = app::makeSprite("black_alpha.png");
    CommonUtiles::setNormalScale(m_pDimmer);
    m_pDimmer->setPosition(W * 0.5f, H * 0.5f);
    m_pDimmer->setVisible(false);
    addChild(m_pDimmer, 60);

    // Comes before initMenu, which creates the first preview plane through changeCharacter and so
    // needs bSelectPlaneScene already set.
    initVariable();
    initMenu();
    return true;
}

void SelectPlaneScene::initVariable() {
    m_iPreviewShotCount = 0;
    m_iPreviewWaveAngle = 0;
    bSelectPlaneScene = true; // the preview aircraft gets all six wingmen
}

// Creates the portrait, the menu and the lock first and calls changeCharacter last, since that
// method uses them without a null test.
void SelectPlaneScene::initMenu() {
    m_pPortrait = addPicture(this, "SelectPlaneScene/driver_sn0.png", 260, 635, 6);

    auto button = [this](MenuItemSprite* item, int tag, int x, int y) {
        CommonUtiles::setNormalScale(item);
        item->setTag(tag);
        item->setPosition(getX(x), getY(y));
        return item;
    };
    auto pressed = [](const char* normal, const char* selected, MenuCallback callback) {
        return MenuItemSprite::create(app::makeSprite(normal), app::makeSprite(selected), std::move(callback));
    };
    // One callback serves the four buttons; backCallBack tells them apart by the tag that button()
    // sets.
    auto dispatch = [this](Ref* sender) { backCallBack(sender); };
    MenuItemSprite* left = button(app::makeButton("SelectPlaneScene/select_left.png", dispatch), kLeftTag, 50, 510);
    MenuItemSprite* right = button(app::makeButton("SelectPlaneScene/select_right.png", dispatch), kRightTag, 470, 510);
    MenuItemSprite* ok =
        button(pressed("SelectPlaneScene/btn_ok2.png", "SelectPlaneScene/bts_ok2.png", dispatch), kOkTag, 398, 742);
    m_pMenu = Menu::create({
        left,
        right,
        ok,
        button(pressed("SelectPlaneScene/btn_back.png", "SelectPlaneScene/bts_back.png", dispatch), kBackTag, 121,
               742),
    });
    // A keyboard or gamepad: left and right turn the carousel, the focus starts on GO.
    left->setPageKey(-1);
    right->setPageKey(1);
    m_pMenu->setFocusedItem(ok);
    m_pMenu->setPosition(0, 0);
    addChild(m_pMenu, 10);

    m_pLockSprite = addPicture(this, "SelectPlaneScene/lock.png", 260, 500, 10);
    m_pLockSprite->setVisible(false);
    changeCharacter();
}

void SelectPlaneScene::onExit() {
    // A purchase dialog holds the director paused; the next screen must not start paused.
    if (m_pPurchaseDialog) Director::getInstance()->resume();
    Layer::onExit();
}

// Brings the screen in line with g_iPlayerType at the start, after a turn and after a purchase. It
// can be repeated because it stops the old timers and drops the old preview before it makes new
// ones.
void SelectPlaneScene::changeCharacter() {
    const int type = wrapType(g_iPlayerType);
    // Ends the lockout of a turn. This has to come before the dialog is opened, because
    // openPurchaseDialog disables both again; the other way round the controls behind the dialog
    // would be live.
    m_pMenu->setEnabled(true);
    setTouchEnabled(true);
    if (type >= 4 && !unlocked(type)) openPurchaseDialog(type);

    m_pLockSprite->setVisible(false);
    // The launcher's timer is stopped whatever the new type is, since the previous plane may have
    // been a 2 or 4 and the new one may have no launcher.
    unschedule(&SelectPlaneScene::onTimerMainShooting);
    unschedule(&SelectPlaneScene::onTimerChildShooting);
    unschedule(&SelectPlaneScene::onTimerChildMissileShooting);
    unschedule(&SelectPlaneScene::onTimerMainMissileShooting);
    // Null on the first call. Later the old plane goes here and the pointer is replaced just
    // below, so the timers started further down fire from the new plane.
    if (m_pPreviewPlane) m_pPreviewPlane->removeFromParent();
    app::setSpriteImage(m_pBackdrop, format("SelectPlaneScene/plane_bg%d.png", type));

    m_pPreviewPlane = MyPlane::create();
    addChild(m_pPreviewPlane, 5);
    if (Animation* stop = AnimationCache::getInstance().animationByName(format("MyPlane%d Stop Animation", type)))
        m_pPreviewPlane->m_pMainPlane->m_pSprite->runAction(RepeatForever::create(Animate::create(stop)));
    // The group's home is (W/2, -0.2 H): the aircraft flies at (W/4, 0.6 H).
    m_pPreviewPlane->setPosition(-winSize.width / 4, 0.8f * winSize.height);
    m_pPreviewPlane->m_pMainPlane->m_iLevel = 3;

    schedule(&SelectPlaneScene::onTimerMainShooting, kMainGunSeconds);
    schedule(&SelectPlaneScene::onTimerChildMissileShooting, kPodSeconds);
    schedule(&SelectPlaneScene::onTimerChildShooting, kChildGunSeconds);
    if (type == 2 || type == 4) schedule(&SelectPlaneScene::onTimerMainMissileShooting, kLauncherSeconds);

    // Portrait files count from 0: type 1 shows driver_sn0 and type 6 driver_sn5.
    app::setSpriteImage(m_pPortrait, format("SelectPlaneScene/driver_sn%d.png", type - 1));
    showCardImages();
    if (!unlocked(type)) m_pLockSprite->setVisible(true);
    orderCards();
}

// Goes through the six cards and not just the front one, because one purchase can unlock two
// planes.
void SelectPlaneScene::showCardImages() {
    for (int k = 0; k < kCards; ++k) {
        const char* pattern = unlocked(k + 1) ? "SelectPlaneScene/plane%d.png" : "SelectPlaneScene/plane%d_locked.png";
        app::setSpriteImage(m_pCards[static_cast<size_t>(k)], format(pattern, k + 1));
    }
}

// Runs when a turn is over, so while the cards move they keep the draw order of the old front.
void SelectPlaneScene::orderCards() {
    // By distance from the front: the chosen card 5, its neighbours 4, the next two 3, the
    // card opposite 2.
    const int front = wrapType(g_iPlayerType) - 1;
    for (int k = 0; k < kCards; ++k) {
        const int ahead = (k - front + kCards) % kCards;
        // Takes the shorter way round the ring: with plane 1 in front, card 5 is 5 ahead but 1
        // behind, so its distance is 1 and its z is 4.
        const int distance = std::min(ahead, kCards - ahead);
        reorderChild(m_pCards[static_cast<size_t>(k)], 5 - distance);
    }
}

// `type` is the new type, so the old front was type + 1, whose index is type % 6. Going from 3 to
// 2, card 2 leaves, card (2 + 5) % 6 = 1 comes, and shift 1 sends card 1 to where card 2 stood.
void SelectPlaneScene::leftMovePlane(int type) {
    turnCards(type % kCards, (type + 5) % kCards, 1);
}

// Here the old front was type - 1. Going from 3 to 4, card (4 + 4) % 6 = 2 leaves and card (4 + 5)
// % 6 = 3 comes. Shift 5 is one step back in the ring, so card 3 moves to the place of card (3 +
// 5) % 6 = 2.
void SelectPlaneScene::rightMovePlane(int type) {
    turnCards((type + 4) % kCards, (type + 5) % kCards, 5);
}

// Cards take over each other's places and do not look up the slot table, so a turn must start with
// the cards at rest: positions read in mid-turn would become lasting ones.
void SelectPlaneScene::turnCards(int leaving, int coming, int shift) {
    m_pCards[static_cast<size_t>(leaving)]->runAction(scaleToHalf());
    m_pCards[static_cast<size_t>(coming)]->runAction(scaleToFull());
    // Copied before the first move starts, so each target is the place where the other card stood
    // when the turn began.
    std::array<Vec2, kCards> places;
    for (int k = 0; k < kCards; ++k)
        places[static_cast<size_t>(k)] = m_pCards[static_cast<size_t>((k + shift) % kCards)]->getPosition();
    for (int k = 0; k < kCards; ++k)
        m_pCards[static_cast<size_t>(k)]->runAction(
            EaseBackOut::create(MoveTo::create(0.3f, places[static_cast<size_t>(k)])));
    // The menu stays off until changeCharacter enables it again. The delay matches the 0.3 s of
    // the moves, so the rebuild is timed for the cards' arrival.
    m_pMenu->setEnabled(false);
    runAction(Sequence::create(DelayTime::create(0.3f), CallFunc::create(this, &SelectPlaneScene::changeCharacter)));
}

void SelectPlaneScene::backCallBack(Ref* sender) {
    // The cast is unchecked, so a caller must pass a Node; an unknown tag does nothing.
    const int tag = static_cast<Node*>(sender)->getTag();
    const int type = wrapType(g_iPlayerType);
    switch (tag) {
    case kLeftTag:
    case kRightTag:
        turn(tag);
        break;
    case kOkTag:
        // An unlocked plane leaves, a locked one up to 3 shows its hint, and a locked 4 to 6
        // offers the purchase again to a player who closed the dialog that came with the turn.
        if (unlocked(type)) {
            leaveFor(g_bBossBattle ? "battle" : "level");
        } else if (type <= 3) {
            showMsg();
        } else {
            openPurchaseDialog(type);
            if (type >= 5 && m_pPurchaseDialog) m_pPurchaseDialog->setTag(kPurchaseDialogTag);
        }
        break;
    case kBackTag:
        // Back does not go through leaveFor, so PlayerType is not stored here, though
        // g_iPlayerType keeps the type turned to. The flag is cleared on this way out as well.
        bSelectPlaneScene = false;
        m_pMenu->setEnabled(false);
        app::goToScreen("menu");
        break;
    default:
        break;
    }
}

// The choice changes here, before the cards have moved, so what is called from here on sees the
// new type. From type 1 the left arrow gives wrapType(0) = 6.
void SelectPlaneScene::turn(int tag) {
    // Hidden for the length of the turn; changeCharacter shows it again if the new front plane is
    // locked.
    m_pLockSprite->setVisible(false);
    if (tag == kLeftTag) {
        g_iPlayerType = wrapType(g_iPlayerType - 1);
        leftMovePlane(g_iPlayerType);
    } else {
        g_iPlayerType = wrapType(g_iPlayerType + 1);
        rightMovePlane(g_iPlayerType);
    }
    // Has an effect up to type 3, as showMsg returns for the others; a locked 4 to 6 gets its
    // dialog from changeCharacter when the turn ends.
    if (!unlocked(g_iPlayerType)) showMsg();
}

void SelectPlaneScene::leaveFor(const std::string& name) {
    bSelectPlaneScene = false;
    SettingsStore& store = SettingsStore::shared();
    store.setInteger("PlayerType", g_iPlayerType);
    // Flushed before the screen change is requested, so the choice is handed to storage while this
    // scene still stands.
    store.flush();
    m_pMenu->setEnabled(false);
    app::goToScreen(name);
}

void SelectPlaneScene::showMsg() {
    const int type = wrapType(g_iPlayerType);
    if (type > 3) return;
    // The previous box goes first, so quick turns past locked planes do not stack messages.
    if (m_pMsgBox) m_pMsgBox->removeFromParent();
    m_pMsgBox = app::showMessageBox(this, kLockedHints[type - 1], 60, app::MessageBoxStyle());
}

// --- purchase ---

void SelectPlaneScene::openPurchaseDialog(int type) {
    // A second dialog would overwrite the pointer and leave the first one on screen with nothing
    // to remove it. `type` must be 4 to 6, since type - 4 indexes the handler tables below.
    if (m_pPurchaseDialog) return;
    m_pDimmer->setVisible(true);
    m_pPurchaseDialog = app::makeSprite(format("SelectPlaneScene/purchase_plane%d.png", type));
    CommonUtiles::setNormalScale(m_pPurchaseDialog);
    m_pPurchaseDialog->setPosition(winSize.width * 0.5f, winSize.height * 0.5f);
    addChild(m_pPurchaseDialog, 61);

    using Handler = void (SelectPlaneScene::*)(Ref*);
    static constexpr Handler kBuy[3] = {&SelectPlaneScene::onGetPlane4, &SelectPlaneScene::onGetPlane5,
                                        &SelectPlaneScene::onGetPlane6};
    static constexpr Handler kClose[3] = {&SelectPlaneScene::onGetPlane4Close, &SelectPlaneScene::onGetPlane5Close,
                                          &SelectPlaneScene::onGetPlane6Close};
    const Size size = m_pPurchaseDialog->getContentSize();
    MenuItemSprite* buy = app::makeButton("SelectPlaneScene/btn_ok.png", this, kBuy[type - 4]);
    // A fraction of the dialog picture's own size, since the menu is its child: on a picture 400
    // wide the button sits at x = 322.8.
    buy->setPosition(size.width * 0.807f, size.height * 0.22f);
    MenuItemSprite* close = app::makeButton("need_close.png", this, kClose[type - 4]);
    close->setPosition(size.width * 0.9f, size.height * 0.913f);
    Menu* menu = Menu::create({buy, close});
    menu->setPosition(0, 0);
    // As a menu of its own it works while m_pMenu is off, and it goes away together with the
    // dialog.
    m_pPurchaseDialog->addChild(menu);

    // Needs its matching resume, which comes from closePurchaseDialog, or from onExit if the scene
    // goes while the dialog is open.
    Director::getInstance()->pause();
    m_pMenu->setEnabled(false);
    setTouchEnabled(false);
}

void SelectPlaneScene::buyPlane(int type) {
    // A second tap after the first one closed the dialog buys nothing.
    if (!m_pPurchaseDialog) return;
    const int price = SelectPlaneScene::price(type);
    // The test is strict: with 25000 diamonds plane 4 is refused, with 25001 it is sold.
    if (g_iDiamonds > price) {
        app::changeCounter(g_iDiamonds, -price);
        SettingsStore& store = SettingsStore::shared();
        store.setInteger("Diamonds", g_iDiamonds);
        // Every purchase also unlocks plane 4.
        g_bMyPlaneUnLockState[3] = true;
        store.setBool("Player4UnLockState", true);
        // Buying plane 6 sets the flags of 4 and 6 and leaves that of 5 as it was.
        if (type > 4) {
            g_bMyPlaneUnLockState[type - 1] = true;
            store.setBool(format("Player%dUnLockState", type), true);
        }
        // One flush after both the new balance and the unlock flags are set, so the payment and
        // the plane go out together.
        store.flush();
        // Rebuilt once the plane is unlocked: a rebuild in between would find the plane in
        // front still locked and open its dialog again.
        changeCharacter();
        if (m_pMsgBox) m_pMsgBox->removeFromParent();
        m_pMsgBox = app::showMessageBox(this, "Purchase Success!", 60, app::MessageBoxStyle());
    } else {
        if (m_pMsgBox) m_pMsgBox->removeFromParent();
        m_pMsgBox = app::showMessageBox(this, "Purchase Failed!", 60, app::MessageBoxStyle());
    }
    // Reached after success and failure alike, so a refused purchase also closes the dialog and
    // resumes the director.
    closePurchaseDialog();
}

void SelectPlaneScene::closePurchaseDialog() {
    if (!m_pPurchaseDialog) return;
    // The buttons that lead here belong to the dialog, so its removal waits for the end of the
    // step; removing it now could destroy a button whose callback is still running.
    app::removeAtEndOfStep(m_pPurchaseDialog);
    // Cleared at once, although the node may live on until the step ends: the null pointer is what
    // makes a second tap do nothing.
    m_pPurchaseDialog = nullptr;
    Director::getInstance()->resume();
    m_pDimmer->setVisible(false);
    m_pMenu->setEnabled(true);
    setTouchEnabled(true);
}

// The callback carries just the sender, so the plane number is fixed by having one handler per
// plane.
void SelectPlaneScene::onGetPlane4(Ref*) { buyPlane(4); }
void SelectPlaneScene::onGetPlane5(Ref*) { buyPlane(5); }
void SelectPlaneScene::onGetPlane6(Ref*) { buyPlane(6); }
void SelectPlaneScene::onGetPlane4Close(Ref*) { closePurchaseDialog(); }
void SelectPlaneScene::onGetPlane5Close(Ref*) { closePurchaseDialog(); }
void SelectPlaneScene::onGetPlane6Close(Ref*) { closePurchaseDialog(); }

// --- swipes ---

void SelectPlaneScene::onTouchesBegan(const TouchList& touches) {
    if (touches.empty()) return;
    m_ptTouchStart = touches.front()->getLocation();
    m_bTouching = true;
}

void SelectPlaneScene::onTouchesEnded(const TouchList& touches) {
    // An end without a recorded start is dropped, since m_ptTouchStart would be left over from an
    // earlier touch.
    if (!m_bTouching || touches.empty()) return;
    const float endX = touches.front()->getLocation().x;
    // There is no minimum distance: going from x 300 to 299 already turns to the next plane.
    if (endX < m_ptTouchStart.x) turn(kRightTag);
    else if (endX > m_ptTouchStart.x) turn(kLeftTag);
    m_bTouching = false;
    // After a turn this keeps a second swipe from starting while the cards move, when turnCards
    // would read their positions in mid-flight.
    setTouchEnabled(false);
}

// --- the preview ---

void SelectPlaneScene::onTimerMainShooting(float) {
    // Every fifth volley is skipped, except for plane type 3.
    if (m_pPreviewPlane && m_pPreviewPlane->m_pMainPlane->m_iType != 3 && (m_iPreviewShotCount + 1) % 5 == 0) {
        // The skipped volley must still be counted. At count 4, (4 + 1) % 5 is 0; without the
        // increment the count would stay at 4 and later ticks would end here as well.
        ++m_iPreviewShotCount;
        return;
    }
    // These are members of the scene and changeCharacter does not reset them, so the firing
    // pattern carries on from one preview plane to the next.
    battle::fireMainVolley(*this, {m_iPreviewShotCount, m_iPreviewWaveAngle, m_fPreviewSweepAngle,
                                   m_iPreviewSweepDir});
}

void SelectPlaneScene::onTimerChildShooting(float) {
    battle::fireChildGuns(*this);
}

void SelectPlaneScene::onTimerChildMissileShooting(float) {
    // Planes 5 and 6 show no pod missiles here.
    if (m_pPreviewPlane && m_pPreviewPlane->m_pMainPlane->m_iType >= 5) return;
    battle::firePodMissiles(*this);
}

void SelectPlaneScene::onTimerMainMissileShooting(float) {
    battle::fireLauncher(*this);
}

// Types 5 and 6 fly the path the guns computed. The others ignore it and go straight up half a
// screen height in 0.5 s, 400 units when H is 800.
void SelectPlaneScene::launchMainBullet(Sprite* bullet, int planeType, const battle::Flight& flight) {
    int z = 2;
    ActionInterval* move = nullptr;
    if (planeType == 5) {
        z = 1;
        move = MoveBy::create(flight.seconds, flight.by);
    } else if (planeType == 6) {
        z = 0;
        move = MoveBy::create(flight.seconds, flight.by);
    } else {
        move = MoveBy::create(kShortFlightSeconds, Vec2(0, 0.5f * winSize.height));
    }
    // Removal is the last step of the sequence; without it spent bullets would pile up as children
    // of the layer.
    bullet->runAction(Sequence::create(move, CallFuncN::create(this, &SelectPlaneScene::onBulletDisappear)));
    addChild(bullet, z);
}

// Splits the types as the main gun does, but from type 5 up it also honours flight.delay, so those
// bullets wait at their starting point before they move.
void SelectPlaneScene::launchChildBullet(Sprite* bullet, int planeType, const battle::Flight& flight) {
    FiniteTimeAction* move = nullptr;
    int z = 0;
    if (planeType <= 4) {
        z = 2;
        move = MoveBy::create(kShortFlightSeconds, Vec2(0, 0.5f * winSize.height));
    } else {
        move = Sequence::create(DelayTime::create(flight.delay), MoveBy::create(flight.seconds, flight.by));
    }
    bullet->runAction(Sequence::create(move, CallFuncN::create(this, &SelectPlaneScene::onBulletDisappear)));
    addChild(bullet, z);
}

// Flies out by `out`, then on to one absolute point above the screen, so missiles that spread
// apart come together again. A Trail takes 1 + 1.5 = 2.5 s, the other kinds 0.5 + 1.5 = 2 s.
void SelectPlaneScene::launchPodMissile(Node* missile, battle::PodMissile kind, Vec2 out) {
    const bool particle = kind != battle::PodMissile::Sprite;
    missile->setTag(1);
    FiniteTimeAction* gone = particle ? CallFuncN::create(this, &SelectPlaneScene::onParticleDisappear)
                                      : CallFuncN::create(this, &SelectPlaneScene::onBulletDisappear);
    missile->runAction(Sequence::create(
        MoveBy::create(kind == battle::PodMissile::Trail ? 1.0f : 0.5f, out),
        MoveTo::create(kPodOnSeconds, Vec2(winSize.width * 0.5f, 1.25f * winSize.height)), gone));
    addChild(missile, 2);
}

// The second leg reaches getX(800) across but one screen height up, so its end points lie on an
// ellipse: an angle of pi / 2 goes straight up by H, an angle of 0 sideways by getX(800).
void SelectPlaneScene::launchLauncherMissile(Sprite* missile, float radians, Vec2 out) {
    CommonUtiles::setNormalScale(missile);
    missile->setTag(1);
    missile->runAction(Sequence::create(
        MoveBy::create(kLauncherOutSeconds, out),
        MoveBy::create(kLauncherOnSeconds, Vec2(getX(800) * std::cos(radians), winSize.height * std::sin(radians))),
        CallFuncN::create(this, &SelectPlaneScene::onBulletDisappear)));
    addChild(missile, 2);
}

// Called from the node's own action sequence, so the node is removed when the step ends and not
// while its action is still running.
void SelectPlaneScene::onBulletDisappear(Node* node) {
    app::removeAtEndOfStep(node);
}

void SelectPlaneScene::onParticleDisappear(Node* node) {
    app::removeAtEndOfStep(node);
}

// --- overlays ---

void SelectPlaneScene::showOverlay(const std::string& name, const std::string& message) {
    // The character dialog also turns scene touch off, which the shop does not, so onOverlayClosed
    // restores touch for that dialog alone. Other names are ignored.
    if (name == "shop") {
        m_pMenu->setEnabled(false);
        app::openOverlay("shop", this, 1000);
    } else if (name == "character") {
        m_pMenu->setEnabled(false);
        setTouchEnabled(false);
        app::openOverlay("character", this, 70, message);
    }
}

void SelectPlaneScene::onOverlayClosed(const std::string& name) {
    if (name == "shop") {
        // If g_iSceneType no longer holds the 2 that init set, the menu stays disabled.
        if (g_iSceneType == 2) m_pMenu->setEnabled(true);
    } else if (name == "character") {
        m_pMenu->setEnabled(true);
        setTouchEnabled(true);
    }
}
