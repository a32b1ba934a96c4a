/*
 * Shows the achievement rewards as a column of boards that scrolls behind a masked window, and
 * pays out a reward when its button is tapped. The buttons sit on the boards rather than in a
 * Menu, so the layer's touch handlers hit-test and highlight them and tell a tap from a drag. A
 * tap activates the button, which leads through onGet() to getAchievementItem(), where the flag,
 * the counters and the saved settings change together. The shared flag array drives it all: 1
 * means a reward is waiting, 2 that it has been collected. A drag ends in snapBack(), which
 * returns the column to its limits.
 */
#include "screens/AchievementScene.h"

#include "app/CommonUtiles.h"
#include "app/Counters.h"
#include "app/GameGlobals.h"
#include "app/Screens.h"
#include "app/Widgets.h"
#include "bridge/Rewards.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/StringFormat.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Touch.h"
#include "engine/storage/SettingsStore.h"
#include "screens/AMMaskedSprite.h"
#include "screens/MenuNumbers.h"

using namespace engine;

namespace {

// By achievement: diamonds, shields, supports.
constexpr AchievementScene::Reward kRewards[kAchievements] = {
    {300, 0, 0},  {500, 0, 0},  {1000, 0, 0}, {3000, 0, 0}, {0, 1, 0},    {0, 0, 1},    // 0-5
    {0, 1, 0},    {0, 0, 1},    {2000, 0, 0}, {0, 0, 1},    {500, 0, 0},  {1000, 0, 0}, // 6-11
    {2000, 0, 0}, {1000, 0, 0}, {1000, 0, 0}, {5000, 0, 0}, {1000, 0, 0}, {2000, 0, 0}, // 12-17
    {5000, 0, 0}, {500, 0, 0},  {1000, 0, 0}, {1000, 0, 0}, {1000, 0, 0}, {0, 0, 1},    // 18-23
    {0, 0, 1},    {0, 0, 1},    {2000, 0, 0}, {2000, 0, 0}, {0, 0, 1},    {2000, 0, 0}, // 24-29
};

// Both tags repeat on all boards, since getButton() and collectedMark() search within one board.
constexpr int kGetTag = 100, kMarkTag = 200;
constexpr int kSnapTag = 77;  // the spring-back move of a board
constexpr float kTapSlop = 2; // points a tap may move and still be a tap
constexpr int kWindowZ = 1, kMenuZ = 3, kDiamondZ = 10;

} // namespace

// An index outside the table yields a reward of zeros rather than reading past the array.
AchievementScene::Reward AchievementScene::rewardOf(int index) {
    return index >= 0 && index < kAchievements ? kRewards[index] : Reward{};
}

Scene* AchievementScene::scene() {
    return app::sceneHolding("achievements", create());
}

AchievementScene* AchievementScene::create() {
    return createNode<AchievementScene>();
}

bool AchievementScene::init() {
    if (!Layer::init()) return false;
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(0);
    // onTouchBegan() accepts all touches, so swallowing them would keep them from the OK button's
    // menu.
    setSwallowsTouches(false);
    setTouchEnabled(true);

    Sprite* background = app::makeSprite("AchievementScene/bg.jpg");
    CommonUtiles::setNormalScale(background);
    background->setPosition(winSize.width * 0.5f, winSize.height * 0.5f);
    addChild(background, 0);

    Sprite* mask = app::makeSprite("AchievementScene/mask.png");
    CommonUtiles::setAdjustScale(mask);
    m_pWindow = AMMaskedSprite::initWithMaskSpite(mask);
    if (!m_pWindow) return false;
    m_pWindow->setPosition(winSize.width * 0.5f, winSize.height * 0.4625f);
    addChild(m_pWindow, kWindowZ);

    // Needs m_pWindow, which becomes the boards' parent and gives them their layout size.
    initMaskDlg();
    initMenu();
    return true;
}

void AchievementScene::onEnter() {
    Layer::onEnter();
    // The callback captures this, so onExit() removes it again. It keeps the shown balance right
    // when goods are granted while the screen is open.
    NotificationCenter::getInstance().addObserver(this, bridge::kGoodsGrantedEvent,
                                                  [this](Ref*) { drawBalance(); });
}

void AchievementScene::onExit() {
    NotificationCenter::getInstance().removeObserver(this, bridge::kGoodsGrantedEvent);
    Layer::onExit();
}

// Boards are stored in achievement order, so an index into m_arrBoards is also the achievement's
// index. Spacing uses the scaled height from boundingBox(), while items on a board are placed by
// its unscaled content size, because they live in its own coordinates. In a window 400 high with
// boards 60 high, the first three sit at 360, 297 and 234.
void AchievementScene::initMaskDlg() {
    const Size window = m_pWindow->getContentSize();
    for (int i = 0; i < kAchievements; ++i) {
        Sprite* board = app::makeSprite("board.png");
        CommonUtiles::setAdjustScale(board);
        const Size size = board->getContentSize();
        const float height = board->boundingBox().size.height;
        board->setPosition(window.width / 2, 0.9f * window.height - static_cast<float>(i) * 1.05f * height);
        m_pWindow->addChild(board);
        m_arrBoards.push_back(board);

        Sprite* text = app::makeSprite(format("item_%d.png", i + 1));
        text->setPosition(0.45f * size.width, 0.5f * size.height);
        board->addChild(text);

        MenuItemSprite* get = app::makeButton("btn_get.png", [this, i](Ref*) { onGet(i); });
        const Vec2 place(0.75f * size.width + 0.5f * get->getContentSize().width, 0.5f * size.height);
        get->setPosition(place);
        // With any flag other than 1 or 2 both the button and the mark stay hidden. They share one
        // place, so the mark appears where the button was.
        get->setVisible(g_iAchievementItemFlag[i] == 1);
        board->addChild(get, 1, kGetTag);
        Sprite* mark = app::makeSprite("get_mark.png");
        mark->setPosition(place);
        mark->setVisible(g_iAchievementItemFlag[i] == 2);
        board->addChild(mark, 1, kMarkTag);
    }
}

void AchievementScene::initMenu() {
    Sprite* diamond = app::makeSprite("diamond.png");
    diamond->setScale(fScaleN * fScaleRetina * 0.6f);
    diamond->setPosition(getX(60), getY(98));
    addChild(diamond, kDiamondZ);
    drawBalance();
    int reached = 0;
    for (int flag : g_iAchievementItemFlag)
        reached += flag != 0;
    // Waiting and collected achievements both count: flags 0, 1 and 2 give 2.
    DrawNum(reached, Vec2(getX(353), getY(137)), 2, kCounterTag, 1);

    MenuItemSprite* ok = app::makeButton("ok.png", this, &AchievementScene::onBack);
    CommonUtiles::setNormalScale(ok);
    ok->setPosition(winSize.width * 0.5f, getY(750));
    app::pulseForever(ok, 1.1f);
    Menu* menu = Menu::create({ok});
    menu->setPosition(0, 0);
    addChild(menu, kMenuZ);
}

void AchievementScene::onBack(Ref*) {
    // Stops further touches on the list while the menu screen is being brought in.
    setTouchEnabled(false);
    app::goToScreen("menu");
}

// at() throws on an index outside the list, a negative one included, as the cast makes it huge.
// The cast of the child relies on initMaskDlg() having put a MenuItemSprite under this tag.
MenuItemSprite* AchievementScene::getButton(int index) const {
    return static_cast<MenuItemSprite*>(m_arrBoards.at(static_cast<size_t>(index))->getChildByTag(kGetTag));
}

Sprite* AchievementScene::collectedMark(int index) const {
    return static_cast<Sprite*>(m_arrBoards.at(static_cast<size_t>(index))->getChildByTag(kMarkTag));
}

// Does nothing unless the reward is waiting. The flag becomes 2 before anything is paid, so a
// second call cannot pay twice. Setting keys count from 1: index 0 adds 300 diamonds and stores 2
// under AchievementItemFlag1. The flush comes last, after the flag and all three totals are set.
void AchievementScene::getAchievementItem(int index) {
    if (index < 0 || index >= kAchievements || g_iAchievementItemFlag[index] != 1) return;
    SettingsStore& store = SettingsStore::shared();
    g_iAchievementItemFlag[index] = 2;
    store.setInteger(format("AchievementItemFlag%d", index + 1), 2);
    const Reward reward = kRewards[index];
    app::changeCounter(g_iDiamonds, reward.diamonds);
    app::changeCounter(g_iSupports, reward.supports);
    app::changeCounter(g_iShields, reward.shields);
    store.setInteger("Diamonds", g_iDiamonds);
    store.setInteger("SupportItemCount", g_iSupports);
    store.setInteger("ShieldItemCount", g_iShields);
    store.flush();
    drawBalance();
}

// Clears a range of 100 tags before drawing, or new digits would lie over the old ones. Another
// child of this layer with a tag in that range would be removed too.
void AchievementScene::drawBalance() {
    for (int tag = kBalanceTag; tag < kBalanceTag + 100; ++tag)
        removeChildByTag(tag);
    DrawNum(g_iDiamonds, Vec2(getX(90), getY(97)), 1, kBalanceTag, 1);
}

void AchievementScene::DrawNum(int value, Vec2 point, int align, int tagBase, int) {
    screens::drawMenuNumber(this, "AchievementScene/number.png", value, point, align, 1, tagBase);
}

// The check matters because onTouchEnded() also activates hidden buttons, whose reward is not
// reached or already collected. The flag must still be 1 when getAchievementItem() is called,
// since that is what pays and sets it to 2.
void AchievementScene::onGet(int index) {
    if (g_iAchievementItemFlag[index] != 1) return;
    getButton(index)->setVisible(false);
    Sprite* mark = collectedMark(index);
    mark->setVisible(true);
    mark->runAction(Sequence::create(EaseSineInOut::create(ScaleTo::create(0.1f, 1.5f)),
                                     EaseSineInOut::create(ScaleTo::create(0.1f, 1))));
    getAchievementItem(index);
}

bool AchievementScene::onTouchBegan(Touch* touch) {
    m_ptStart = m_ptLast = m_ptCurrent = touch->getLocation();
    m_iSelected = -1;
    if (!m_pWindow->containsPoint(m_ptStart)) return true; // taken, selecting nothing
    // A finger on the list stops its spring-back where it is.
    for (Sprite* board : m_arrBoards)
        board->stopActionByTag(kSnapTag);
    // Where the mask covers the list, a touch can still drag it but selects no button.
    if (!m_pWindow->showsListAt(m_ptStart)) return true;
    for (int i = 0; i < kAchievements; ++i) {
        MenuItemSprite* get = getButton(i);
        // The button's box is in its board's coordinates, so the touch is converted into that
        // board's space first. Hidden buttons match as well; they are selected but not
        // highlighted.
        if (get->boundingBox().containsPoint(
                m_arrBoards[static_cast<size_t>(i)]->convertToNodeSpace(m_ptStart)))
            m_iSelected = i;
    }
    if (m_iSelected >= 0 && getButton(m_iSelected)->isVisible()) getButton(m_iSelected)->selected();
    return true;
}

void AchievementScene::onTouchMoved(Touch* touch) {
    m_ptCurrent = touch->getLocation();
    // Only moves that end inside the window move the list; a finger that comes back into it
    // does not make the list jump by the way it went outside.
    const float dy = m_ptCurrent.y - m_ptLast.y;
    m_ptLast = m_ptCurrent;
    if (!m_pWindow->containsPoint(m_ptCurrent)) return;
    for (Sprite* board : m_arrBoards)
        board->setPositionY(board->getPositionY() + dy);
    // Drops the highlight but keeps m_iSelected; whether this was a tap is decided on release.
    if (m_iSelected >= 0 && m_ptStart.distance(m_ptCurrent) > kTapSlop) getButton(m_iSelected)->unselected();
}

void AchievementScene::onTouchEnded(Touch* touch) {
    m_ptCurrent = touch->getLocation();
    // Measured from start to release: a shift of (1, 1) is about 1.4 points and still a tap, while
    // (3, 0) is a drag and leads to snapBack().
    const int selected = m_ptStart.distance(m_ptCurrent) > kTapSlop ? -1 : m_iSelected;
    if (m_iSelected >= 0) getButton(m_iSelected)->unselected();
    m_iSelected = -1;
    if (selected < 0) {
        snapBack();
        return;
    }
    getButton(selected)->activate(); // collects when the reward waits
}

void AchievementScene::onTouchCancelled(Touch*) {
    if (m_iSelected >= 0) getButton(m_iSelected)->unselected();
    m_iSelected = -1;
    snapBack();
}

// Offers the visible buttons whose centre shows through the mask, so the focus skips those
// scrolled out of sight.
void AchievementScene::focusItems(std::vector<MenuItem*>& out) const {
    for (int i = 0; i < kAchievements; ++i) {
        MenuItemSprite* get = getButton(i);
        if (!get->isVisible()) continue;
        const Size size = get->getContentSize();
        if (m_pWindow->showsListAt(get->convertToWorldSpace(Vec2(size.width / 2, size.height / 2)))) out.push_back(get);
    }
}

bool AchievementScene::pageDrag(int direction, Vec2& from, Vec2& to) const {
    // Right shows the boards further down: the list is dragged up.
    const Rect box = m_pWindow->boundingBox();
    const Vec2 middle(box.getMidX(), box.getMidY());
    // The drag covers 60% of the window's height around its middle. With a height of 400 and
    // direction 1, it runs from 120 below the middle to 120 above; direction -1 swaps the ends.
    const float reach = 0.3f * box.size.height * static_cast<float>(direction);
    from = Vec2(middle.x, middle.y - reach);
    to = Vec2(middle.x, middle.y + reach);
    return true;
}

// The first board may not rest below 0.9 of the window's height, nor the last above 0.1. With a
// height of 400, a first board at 330 gives d = 30, and a last board at 70 gives d = -30. All
// boards move by the same d, which keeps their spacing.
void AchievementScene::snapBack() {
    const float H = m_pWindow->getContentSize().height;
    float d = 0;
    if (m_arrBoards.front()->getPositionY() < 0.9f * H) d = 0.9f * H - m_arrBoards.front()->getPositionY();
    if (m_arrBoards.back()->getPositionY() > 0.1f * H) d = 0.1f * H - m_arrBoards.back()->getPositionY();
    if (d == 0) return;
    for (Sprite* board : m_arrBoards) {
        Action* move = board->runAction(MoveBy::create(0.3f, Vec2(0, d)));
        // The tag lets onTouchBegan() stop this move without touching other actions on the board.
        move->setTag(kSnapTag);
    }
}
