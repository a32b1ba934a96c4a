#include "screens/SelectLevelScene.h"

#include <algorithm>

#include "app/CommonUtiles.h"
#include "app/GameGlobals.h"
#include "app/Practice.h"
#include "app/Screens.h"
#include "app/Widgets.h"
#include "engine/actions/Animate.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/assets/Animation.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/assets/Texture2D.h"
#include "engine/audio/Audio.h"
#include "engine/base/StringFormat.h"
#include "engine/storage/SettingsStore.h"
#include "screens/BossPracticeLayer.h"
#include "screens/MenuNumbers.h"

using namespace engine;

namespace {

// Level button places, levels 1 to 12: fractions of the map's width and height (from its
// bottom edge).
constexpr float kLevelX[SelectLevelScene::kLevels] = {0.072642f, 0.142941f, 0.214411f, 0.294083f,
                                                      0.381957f, 0.449326f, 0.529584f, 0.668424f,
                                                      0.657293f, 0.793204f, 0.861160f, 0.884007f};
constexpr float kLevelY[SelectLevelScene::kLevels] = {0.4f,     0.609375f, 0.728125f, 0.525f,
                                                      0.41875f, 0.66875f, 0.46875f,  0.25f,
                                                      0.784375f, 0.775f,  0.29375f,  0.78125f};

constexpr int kLevelsPerPage = 3;
constexpr float kPageWidth = 364;   // design units of the map a page scroll moves it by
constexpr int kIndicatorStep = 20;  // design units the page indicator moves per page
constexpr float kScrollSeconds = 1;
constexpr int kDimStarOpacity = 50;
constexpr int kLockedMessageY = 405; // design height of a locked level's message, under the map window
constexpr int kLockedMessageZ = 101; // above the frames and the scanning light
constexpr int kBossListZ = 200;      // over everything of the map

// The PRACTICE switch in the top right corner beside the title, and BOSS PRACTICE as a tab on
// the right of the boss panel's top edge (the ENEMY BOSS tab is on its left).
constexpr int kPracticeX = 466, kPracticeY = 46;
constexpr int kBossesX = 392, kBossesY = 436;

// The boss preview's three figures by level index a: value = base + step * a, centre, first tag.
struct Figure {
    int base, step;
    int x, y;
    int firstTag;
};
// For index 3 the values are 100 + 25 * 3 = 175, 100 + 125 * 3 = 475 and 1000 + 150 * 3 = 1450.
// The first tags lie ten apart (101, 111, 121), so a figure of up to ten digits stays out of the
// next one's tags.
constexpr Figure kFigures[] = {
    {100, 25, 375, 601, 101},
    {100, 125, 375, 577, 121},
    {1000, 150, 375, 552, 111},
};

// A page on screen: getX(364) wherever the map is scaled by the screen's width (every screen
// at most 520:800 wide). On a wider screen the map is scaled by the height, and a page of
// getX(364) would outrun the map: the last level would never come on screen.
float pageWidth() {
    return kPageWidth * fScaleN;
}

// The map window: design x 69 to 452, y 114 to 381 from the top.
bool inMapWindow(Vec2 at) {
    // getY turns a distance from the top into a height from the bottom, so the window's lower
    // edge, 381, gives the smaller y and stands on the left of the comparison.
    return at.x >= getX(69) && at.x <= getX(452) && at.y >= getY(381) && at.y <= getY(114);
}

// The level buttons' menu takes only touches inside the map window: the buttons of the other
// pages lie hidden under the frame, one of them under the right arrow, and a tap on the arrow
// must not choose that level.
class MapMenu : public Menu {
public:
    // Starts without items; initLevelMenu adds the level buttons one by one.
    MapMenu() : Menu({}) {}
    bool onTouchBegan(Touch* touch) override { return inMapWindow(touch->getLocation()) && Menu::onTouchBegan(touch); }
};

} // namespace

Scene* SelectLevelScene::scene() {
    return app::sceneHolding("level", create());
}

SelectLevelScene* SelectLevelScene::create() {
    return createNode<SelectLevelScene>();
}

bool SelectLevelScene::init() {
    if (!Layer::init()) return false;
    const float W = winSize.width, H = winSize.height;

    if (!Audio::get().isBackgroundMusicPlaying() && bOptionMusic) playBKGSound("sound/stage.ogg", true);
    // onOverlayClosed compares against this 3 before it gives the fixed buttons back.
    g_iSceneType = 3;
    setTouchEnabled(true);
    m_bTouchOnMap = false;
    // The digit pictures DrawNum uses are loaded before initLevelMenu draws the first boss
    // figures.
    TextureCache::getInstance().addImage("num_gift.png");
    TextureCache::getInstance().addImage("num_small.png");

    m_pMap = app::makeSprite("SelectLevelScene/map.jpg");
    CommonUtiles::setAdjustScale(m_pMap);
    // With the anchor on the left edge and x at 0, the map's x is simply minus the distance
    // scrolled, which the page sums below and in scrollPage build on.
    m_pMap->setAnchorPoint(Vec2(0, 0.5f));
    m_pMap->setPosition(0, 0.687f * H);
    addChild(m_pMap, 0);
    for (const char* frame :
         {"SelectLevelScene/bg1.png", "SelectLevelScene/bg4_mask.png", "SelectLevelScene/bg5_frame.png"}) {
        Sprite* sprite = app::makeSprite(frame);
        CommonUtiles::setNormalScale(sprite);
        sprite->setPosition(W * 0.5f, H * 0.5f);
        // z 10 puts the frame pictures over the map and everything on it, so level buttons show
        // only through the window. The fixed buttons, the boss and its figures sit at 11 to stay
        // in front.
        addChild(sprite, 10);
    }

    // Fixed order: initLevelMenu reads the fractions that initPos stores.
    initPos();
    initMenu();
    initLevelMenu();
    return true;
}

void SelectLevelScene::initPos() {
    for (int i = 0; i < kLevels; ++i) {
        m_fPosX[static_cast<size_t>(i)] = kLevelX[i];
        m_fPosY[static_cast<size_t>(i)] = kLevelY[i];
    }
}

void SelectLevelScene::initMenu() {
    auto dispatch = [this](Ref* sender) { backCallBack(sender); };
    auto button = [&](const char* normal, const char* selected, int tag, int x, int y) {
        MenuItemSprite* item = MenuItemSprite::create(app::makeSprite(normal), app::makeSprite(selected), dispatch);
        CommonUtiles::setNormalScale(item);
        item->setTag(tag);
        item->setPosition(getX(x), getY(y));
        return item;
    };
    m_pLeftItem = button("SelectLevelScene/btn_left.png", "SelectLevelScene/btn_left_selected.png", kLeftTag, 36, 231);
    m_pRightItem =
        button("SelectLevelScene/btn_right.png", "SelectLevelScene/btn_right_selected.png", kRightTag, 483, 231);
    MenuItemSprite* ok = button("SelectPlaneScene/btn_ok2.png", "SelectPlaneScene/bts_ok2.png", kOkTag, 398, 742);
    auto practiceButton = [&](const char* picture, int tag, int x, int y) {
        MenuItemSprite* item = app::makeButton(picture, dispatch);
        CommonUtiles::setNormalScale(item);
        item->setTag(tag);
        item->setPosition(getX(x), getY(y));
        return item;
    };
    m_pPracticeItem = practiceButton("SelectLevelScene/btn_practice.png", kPracticeTag, kPracticeX, kPracticeY);
    m_pMenu = Menu::create({
        m_pLeftItem,
        m_pRightItem,
        button("SelectPlaneScene/btn_back.png", "SelectPlaneScene/bts_back.png", kBackTag, 121, 742),
        ok,
        m_pPracticeItem,
        practiceButton("SelectLevelScene/btn_bosses.png", kBossesTag, kBossesX, kBossesY),
    });
    showPracticeSwitch();
    // A keyboard or gamepad: left and right turn the pages, the focus starts on GO.
    m_pLeftItem->setPageKey(-1);
    m_pRightItem->setPageKey(1);
    m_pMenu->setFocusedItem(ok);
    m_pMenu->setPosition(0, 0);
    addChild(m_pMenu, 11);

    // The scanning light sweeps down the map window, fading in and out.
    Sprite* light = app::makeSprite("SelectLevelScene/effect.png");
    CommonUtiles::setNormalScale(light);
    light->setScaleX(light->getScaleX() * 1.73f);
    const Vec2 top(getX(200), getY(480));
    light->setPosition(top);
    addChild(light, 100);
    light->runAction(RepeatForever::create(
        Sequence::create(Place::create(top), MoveBy::create(3, Vec2(0, -142 * fScaleY)))));
    light->runAction(RepeatForever::create(
        Sequence::create(FadeIn::create(1.5f), DelayTime::create(1), FadeOut::create(0.5f))));
}

void SelectLevelScene::initLevelMenu() {
    const Size mapSize = m_pMap->getContentSize();
    const int best = std::max(g_iBestBossWorldLevel, 1);
    Menu* levels = createNode<MapMenu>();
    m_pLevelMenu = levels;
    for (int i = 0; i < kLevels; ++i) {
        const std::string picture = "SelectLevelScene/btd_level.png";
        MenuItemSprite* item = MenuItemSprite::create(app::makeSprite(picture), app::makeSprite(picture),
                                                      app::makeSprite(picture),
                                                      [this](Ref* sender) { backCallBack(sender); });
        item->setTag(kFirstLevelTag + i);
        const Vec2 at(mapSize.width * m_fPosX[static_cast<size_t>(i)], mapSize.height * m_fPosY[static_cast<size_t>(i)]);
        item->setPosition(at);
        item->setEnabled(i < best);
        levels->addChild(item);
        m_pLevelItems[static_cast<size_t>(i)] = item;

        if (i >= best - 1) continue;
        // A passed level: three stars under its button, the earned ones bright.
        const int earned = g_iLevelStar[i];
        for (int k = 0; k < 3; ++k) {
            Sprite* star = app::makeSprite("SelectLevelScene/level_star.png");
            const float width = star->getContentSize().width;
            star->setPosition(at.x + static_cast<float>(k - 1) * width,
                              at.y - item->getContentSize().height * fScaleN * 0.5f);
            star->setOpacity(k < earned ? 255 : kDimStarOpacity);
            m_pMap->addChild(star, 2);
            m_pStars[static_cast<size_t>(i)][static_cast<size_t>(k)] = star;
        }
    }

    // The chosen level starts at the best one (which keeps counting past 12).
    g_iBossWorldLevel = (best - 1) % kLevels + 1;
    const int b = g_iBossWorldLevel - 1;
    MenuItemSprite* chosen = m_pLevelItems[static_cast<size_t>(b)];
    m_pTargetSprite = app::makeSprite("SelectLevelScene/target_level.png");
    m_pTargetSprite->setPosition(chosen->getPosition());
    m_pMap->addChild(m_pTargetSprite, 2);
    m_pTargetSprite->runAction(
        RepeatForever::create(Sequence::create(ScaleTo::create(0.3f, 1.25f), ScaleTo::create(0.3f, 1))));
    app::setButtonPicture(chosen, "SelectLevelScene/btn_level.png", 255);
    changeBoss(b);

    levels->setPosition(0, 0);
    m_pMap->addChild(levels, 1);

    m_pPageSprite = app::makeSprite("SelectLevelScene/currentpage.png");
    CommonUtiles::setNormalScale(m_pPageSprite);
    m_pPageSprite->setPosition(getX(227), getY(703));
    addChild(m_pPageSprite, 12);

    const int page = b / kLevelsPerPage;
    m_pMap->setPositionX(m_pMap->getPositionX() - pageWidth() * static_cast<float>(page));
    m_pPageSprite->setPositionX(m_pPageSprite->getPositionX() + getX(kIndicatorStep) * static_cast<float>(page));
}

void SelectLevelScene::backCallBack(Ref* sender) {
    const int tag = static_cast<Node*>(sender)->getTag();
    switch (tag) {
    case kLeftTag:
        scrollPage(-1);
        return;
    case kRightTag:
        scrollPage(1);
        return;
    case kBackTag:
        m_pMenu->setEnabled(false);
        app::goToScreen("plane");
        return;
    case kOkTag:
        if (g_bPracticeSwitch) {
            startPractice(static_cast<Node*>(sender));
            return;
        }
        m_pMenu->setEnabled(false);
        app::goToScreen("battle");
        return;
    case kPracticeTag:
        g_bPracticeSwitch = !g_bPracticeSwitch;
        showPracticeSwitch();
        return;
    case kBossesTag:
        openBossList();
        return;
    default:
        break;
    }
    if (tag < kFirstLevelTag || tag >= kFirstLevelTag + kLevels) return;
    g_iBossWorldLevel = tag - kFirstLevelTag + 1;
    m_pTargetSprite->setPosition(static_cast<Node*>(sender)->getPosition());
    changeBoss(g_iBossWorldLevel - 1);
    SettingsStore::shared().setBool("NextSceneFlag", true);
    SettingsStore::shared().flush();
}

void SelectLevelScene::scrollPage(int direction) {
    const float page = pageWidth();
    const Rect box = m_pMap->boundingBox();
    // Tests the place after the move: going left, the map's left edge must not pass the screen's
    // left edge, and going right, its right edge must still reach the screen's right edge.
    // Otherwise a gap would open beside the map.
    const bool allowed = direction < 0 ? box.getMinX() + page <= 0 : winSize.width <= box.getMaxX() - page;
    if (!allowed) return;
    // A second scroll during the move would test and shift a half-moved map, and the pages would
    // no longer line up. UnlockShow undoes these three calls.
    m_pLeftItem->setEnabled(false);
    m_pRightItem->setEnabled(false);
    setTouchEnabled(false);
    // The next page lies to the right, so direction 1 moves the map left. UnlockShow is the last
    // step of the sequence and runs only when the move is over.
    m_pMap->runAction(Sequence::create(MoveBy::create(kScrollSeconds, Vec2(-static_cast<float>(direction) * page, 0)),
                                       CallFunc::create(this, &SelectLevelScene::UnlockShow)));
    // The indicator jumps at once while the map takes a second. It moves only after the check
    // above, so it cannot run ahead of the pages.
    m_pPageSprite->setPositionX(m_pPageSprite->getPositionX() +
                                static_cast<float>(direction) * getX(kIndicatorStep));
}

void SelectLevelScene::UnlockShow() {
    setTouchEnabled(true);
    m_pLeftItem->setEnabled(true);
    m_pRightItem->setEnabled(true);
}

void SelectLevelScene::changeBoss(int index) {
    // An index outside 0 to 11 leaves the current preview untouched.
    if (index < 0 || index >= kLevels) return;
    removeChildByTag(kBossTag);
    Sprite* boss = nullptr;
    // Frame and name pictures count bosses from 0, the animations from 1: index 3 uses
    // boss3_1_0.png and Boss4Animation1.
    const std::string frame = format("boss%d_1_0.png", index);
    if (SpriteFrameCache::getInstance().spriteFrameByName(frame)) {
        boss = Sprite::createWithSpriteFrameName(frame);
        // Without a cached animation the boss stands still on its first frame; without even the
        // frame, the general picture below is used.
        if (Animation* idle = AnimationCache::getInstance().animationByName(format("Boss%dAnimation1", index + 1)))
            boss->runAction(RepeatForever::create(Animate::create(idle)));
    } else {
        boss = app::makeSprite("SelectLevelScene/boss_ex.png");
    }
    boss->setScaleX(fScaleX * fScaleRetina * 0.5f);
    boss->setScaleY(fScaleY * fScaleRetina * 0.5f);
    boss->setPosition(getX(200), getY(553));
    addChild(boss, 11, kBossTag);

    removeChildByTag(kBossNameTag);
    Sprite* name = app::makeSprite(format("bossname%d.png", index));
    CommonUtiles::setAdjustScale(name);
    name->setPosition(getX(354), getY(490));
    addChild(name, 11, kBossNameTag);

    // The whole tag range is cleared, not just the digits about to be drawn, so a shorter figure
    // leaves no digit of a longer one behind.
    for (int tag = kFirstFigureTag; tag <= kLastFigureTag; ++tag)
        removeChildByTag(tag);
    for (const Figure& figure : kFigures)
        DrawNum(figure.base + figure.step * index, Vec2(getX(figure.x), getY(figure.y)), 0, figure.firstTag, 1);
}

void SelectLevelScene::DrawNum(int value, Vec2 point, int align, int tagBase, int font) {
    // Any font other than 1 selects the small digits.
    screens::drawMenuNumber(this, font == 1 ? "num_gift.png" : "num_small.png", value, point, align, 11, tagBase);
}

void SelectLevelScene::onTouchesBegan(const TouchList& touches) {
    if (touches.empty()) return;
    const Vec2 at = touches.front()->getLocation();
    // A touch that starts elsewhere is not remembered, so dragging into the window from outside
    // turns no page.
    if (inMapWindow(at)) {
        m_bTouchOnMap = true;
        m_fTouchStartX = at.x;
    }
}

void SelectLevelScene::onTouchesEnded(const TouchList& touches) {
    if (m_bTouchOnMap && !touches.empty()) {
        const Vec2 end = touches.front()->getLocation();
        if (end.x < m_fTouchStartX) scrollPage(1);
        else if (end.x > m_fTouchStartX) scrollPage(-1);
        else explainLockedLevelAt(end);
    }
    m_bTouchOnMap = false;
}

void SelectLevelScene::explainLockedLevelAt(Vec2 at) {
    // The locked buttons take no touch, so a swipe may start on them; a tap that stays where it
    // began is answered here. With an overlay up the fixed buttons are off and so is this.
    if (!m_pMenu->isEnabled()) return;
    for (int i = 0; i < kLevels; ++i) {
        MenuItemSprite* item = m_pLevelItems[static_cast<size_t>(i)];
        if (item->isEnabled() || !item->rect().containsPoint(item->getParent()->convertToNodeSpace(at))) continue;
        // Level i + 1 opens with the win of level i.
        app::explainLocked(item, this, format("Clear level %d first", i), kLockedMessageY, kLockedMessageZ);
        return;
    }
}

bool SelectLevelScene::isPracticeOn() { return g_bPracticeSwitch; }
void SelectLevelScene::setPracticeOn(bool on) { g_bPracticeSwitch = on; }

void SelectLevelScene::showPracticeSwitch() {
    app::setButtonPicture(m_pPracticeItem,
                          g_bPracticeSwitch ? "SelectLevelScene/btn_practice_on.png" : "SelectLevelScene/btn_practice.png");
}

void SelectLevelScene::startPractice(Node* okItem) {
    const int level = g_iBossWorldLevel;
    if (!app::beginPractice(level, app::kLevelPractice)) {
        app::explainLocked(okItem, this, format("Win level %d to practise it", level), kLockedMessageY, kLockedMessageZ);
        return;
    }
    m_pMenu->setEnabled(false);
    app::goToScreen("battle");
}

void SelectLevelScene::openBossList() {
    if (bossList()) return;
    m_pMenu->setEnabled(false);
    m_pLevelMenu->setEnabled(false);
    setTouchEnabled(false); // no swipe under the list
    BossPracticeLayer* list = BossPracticeLayer::create([this] {
        m_pMenu->setEnabled(true);
        m_pLevelMenu->setEnabled(true);
        setTouchEnabled(true);
    });
    addChild(list, kBossListZ, kBossListTag);
}

BossPracticeLayer* SelectLevelScene::bossList() const {
    return dynamic_cast<BossPracticeLayer*>(getChildByTag(kBossListTag));
}

// The fixed buttons go off before the overlay opens. Names other than these two do nothing, and
// only the character dialog receives the message.
void SelectLevelScene::showOverlay(const std::string& name, const std::string& message) {
    if (name == "shop") {
        m_pMenu->setEnabled(false);
        app::openOverlay("shop", this, 1000);
    } else if (name == "character") {
        m_pMenu->setEnabled(false);
        app::openOverlay("character", this, 70, message);
    }
}

void SelectLevelScene::onOverlayClosed(const std::string& name) {
    // A character dialog over the level map stays up (its scene type leads nowhere); the shop
    // gives the fixed buttons back.
    if (name == "shop" && g_iSceneType == 3) m_pMenu->setEnabled(true);
}
