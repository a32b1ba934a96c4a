// Falling items, loose diamonds, the screen clear, the shield and support buttons, the
// bonus-stage layout and its pick-up, and the redraw of the stock numbers.
#include <cstdlib> // lrand48

#include "app/Counters.h"
#include "app/Flashes.h"
#include "battle/BattleEnv.h"
#include "battle/BossBattleScene.h"
#include "battle/EnemyPlane.h"
#include "battle/MyPlane.h"
#include "battle/WaveTables.h"
#include "engine/actions/Animate.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/assets/Animation.h"
#include "engine/base/StringFormat.h"
#include "engine/storage/SettingsStore.h"

using namespace engine;

namespace {

// Item drops, the shield and support buttons and the bonus stage share one pattern: a counter in a
// global changes, its old digits are removed by tag, the new number is drawn, and the value goes
// to the settings store. The shield button also turns enemy bullets into diamonds and arms the
// timer that follows the clear. The tag ranges 500 to 598, 800 to 898 and 900 to 998 must stay
// apart, since a redraw removes a whole range and would otherwise take another number's digits
// with it.
constexpr int kDiamondDigits = 500, kSupportDigits = 800, kShieldDigits = 900;

// Plays "Diamond Animation<look>" forever on a diamond sprite.
void animateDiamond(Sprite* diamond, int look) {
    Animate* animate =
        Animate::create(AnimationCache::getInstance().animationByName(format("Diamond Animation%d", look)));
    // Without an animation for this look the diamond keeps its still first frame.
    if (animate) diamond->runAction(RepeatForever::create(animate));
}

} // namespace

// --- items ---

void BossBattleScene::addItem(int kind, Vec2 point) {
    // Kinds outside 1 to 5 drop nothing, so a caller may pass such a number for "no item".
    switch (kind) {
    case 1:
        addPowerUpItem(point);
        break;
    case 2:
        addShieldItem(point);
        break;
    case 3:
        addSupportItem(point);
        break;
    case 4:
        addMaxItem(point);
        break;
    case 5:
        addLifeItem(point);
        break;
    default:
        break;
    }
}

namespace {

// One falling item of a kind: it blinks forever, and its arrival turns the whole kind's
// drift to a fresh random side.
void addFallingItem(BossBattleScene* scene, const char* frame, BossBattleScene::NodeList& list, int& count,
                    float& drift, Vec2 point) {
    ++count;
    Sprite* item = battle::makeSprite(frame);
    CommonUtiles::setAdjustScale(item);
    item->setPosition(point);
    scene->addChild(item, 10);
    list.emplace_back(item);
    item->runAction(RepeatForever::create(app::blinkCycle(0.1f, 0.1f, 0.3f)));
    // The drift is one step of design width to the left or right, held per kind and not per item:
    // a second shield item can turn the first one around in mid-fall.
    drift = lrand48() % 2 == 1 ? getX(1) : -getX(1);
}

} // namespace

void BossBattleScene::addShieldItem(Vec2 point) {
    addFallingItem(this, "item_shield.png", m_arrShieldItems, m_iShieldItemCount, m_fShieldItemDX, point);
}

void BossBattleScene::addSupportItem(Vec2 point) {
    addFallingItem(this, "item_support.png", m_arrSupportItems, m_iSupportItemCount, m_fSupportItemDX, point);
}

void BossBattleScene::addMaxItem(Vec2 point) {
    addFallingItem(this, "item_max.png", m_arrMaxItems, m_iMaxItemCount, m_fMaxItemDX, point);
}

void BossBattleScene::addLifeItem(Vec2 point) {
    addFallingItem(this, "item_life.png", m_arrLifeItems, m_iLifeItemCount, m_fLifeItemDX, point);
}

// --- diamonds ---

void BossBattleScene::addDiamond(int look, Vec2 at, float delay) {
    // D serves as the travel on both axes, so the path is a 45 degree diagonal. The time grows
    // with D too, which leaves a steady 15 * getX(1) per second on each axis.
    const float D = EnemyPlane::screenDiagonal();
    Sprite* diamond = battle::makeSprite(format("diamond%d_0.png", look));
    CommonUtiles::setAdjustScale(diamond);
    diamond->setPosition(at);
    m_pCommonBatch->addChild(diamond, 1);
    animateDiamond(diamond, look);
    m_arrDiamonds.emplace_back(diamond);
    const float sx = lrand48() % 2 == 1 ? 1.0f : -1.0f;
    const float sy = (lrand48() & 3) == 0 ? 1.0f : -1.0f; // three in four fly downwards
    diamond->runAction(MoveBy::create(D / (15 * getX(1)), Vec2(sx * D, sy * D)));
    // The tag stays 0 until the delay has run out and onChangeDiamondTag gets the diamond. This
    // sequence runs beside the flight, so the delay does not hold the diamond back.
    diamond->setTag(0);
    diamond->runAction(Sequence::create(DelayTime::create(delay),
                                        CallFuncN::create(this, &BossBattleScene::onChangeDiamondTag)));
}

// Replaces each enemy bullet with a diamond at its place, front of the list first, until the list
// is empty. With no bullets the timer is still armed, for 1 second.
void BossBattleScene::onRemoveAllBulletInScreen() {
    int n = 0;
    while (!m_arrEnemyBullets.empty()) {
        Node* bullet = m_arrEnemyBullets.front().get();
        ++n;
        // The tag delays are staggered by position in the list. Bullet 1 waits 0.5 s and bullet 60
        // waits 59 * 0.02 + 0.5 = 1.68 s; from bullet 61 the shorter step covers the whole count,
        // so that one waits 60 * 0.01 + 0.5 = 1.1 s.
        const float step = n > 60 ? 0.01f : 0.02f;
        addDiamond(static_cast<int>(lrand48() % 2), bullet->getPosition(),
                   static_cast<float>(n - 1) * step + 0.5f);
        // The position was read above, before the bullet goes. The list entry is erased last
        // because its reference keeps the bullet alive through removeFromParent.
        bullet->removeFromParent();
        m_arrEnemyBullets.erase(m_arrEnemyBullets.begin());
    }
    unschedule(&BossBattleScene::onTimerResumeState1); // a clear re-arms the release
    // Up to 60 bullets give 1 second; more stretch it with the count, so 100 bullets give 1.5 s.
    scheduleOnce(&BossBattleScene::onTimerResumeState1, n > 60 ? static_cast<float>(n) * 0.01f + 0.5f : 1.0f);
}

// --- the shield and support buttons ---

void BossBattleScene::onShieldItem(Ref*) {
    // In step 1 of the tutorial the button works with an empty stock and uses up nothing.
    const bool tutorial = m_bTutorialShown && m_iTutorialStep == 1;
    // This return comes before the lock and freeze flags are set: the offer pauses the battle by
    // itself, and no clear timer would be armed to follow them.
    if (!tutorial && g_iShields < 1) {
        showShieldOffer();
        return;
    }
    if (m_pShieldSprite) {
        m_pShieldSprite->stopAllActions();
        m_pShieldSprite->setDisplayFrameWithName("shield.png");
    }
    m_bStateLock = true;
    m_bFreeze = true;
    onRemoveAllBulletInScreen();
    if (tutorial)
        playEffectSound("sound/player_hurt.ogg", false);
    else
        onShieldBurst(); // uses one shield: stock, number, store, rings, shake, sound
    if (m_pBlackFlash)
        app::runOverlayFlash(m_pBlackFlash, 0.5f, 0.5f);
}

void BossBattleScene::onSupportItem(Ref*) {
    // A press while a call is active is ignored before the stock is touched, so a double tap costs
    // one support at most.
    if (m_bSupportActive) return;
    const bool tutorial = m_bTutorialShown && m_iTutorialStep == 2;
    if (!tutorial) {
        if (g_iSupports <= 0) {
            showSupportOffer();
            return;
        }
        app::changeCounter(g_iSupports, -1);
    }
    m_bSupportActive = true;
    // Aircraft of the last call still flying off finish their exit (which ends its fire hold).
    m_arrSupportPlanes.clear();
    // Design y counts down from the top of an 800 point screen, so all eight start below the lower
    // edge. The climb of getY(500) is 300 design points: the leader goes from 840 to 540, the last
    // pair from 1050 to 750.
    static constexpr int kSquadron[8][2] = {{260, 840}, {170, 910}, {350, 910},  {80, 980},
                                            {260, 980}, {440, 980}, {170, 1050}, {350, 1050}};
    for (const auto& at : kSquadron) {
        Sprite* plane = battle::makeSprite("support_plane.png");
        CommonUtiles::setNormalScale(plane);
        plane->setPosition(getX(at[0]), getY(at[1]));
        addChild(plane, 39); // under the player's aircraft (z 40), which stays in sight
        m_arrSupportPlanes.emplace_back(plane);
        // Every plane carries its own callback, so startSupportShooting is called once for each
        // plane that completes its climb, not once for the squadron.
        plane->runAction(Sequence::create(MoveBy::create(1.5f, Vec2(0, getY(500))),
                                          CallFunc::create(this, &BossBattleScene::startSupportShooting)));
    }
    // The tutorial call took nothing from the stock, so there is no number to redraw or store.
    if (tutorial) return;
    removeTagRange(kSupportDigits, kSupportDigits + 98);
    DrawNum(g_iSupports, Vec2(getX(95), getY(775)), false, 50, kSupportDigits, 1);
    SettingsStore::shared().setInteger("SupportItemCount", g_iSupports);
    SettingsStore::shared().flush();
}

// Old digits go before the new ones are drawn; otherwise both numbers would show on top of each
// other.
void BossBattleScene::onRedrawAllItems() {
    removeTagRange(kDiamondDigits, kDiamondDigits + 98);
    removeTagRange(kSupportDigits, kSupportDigits + 98);
    removeTagRange(kShieldDigits, kShieldDigits + 98);
    DrawNum(g_iDiamonds, Vec2(getX(290), getY(37)), true, 50, kDiamondDigits, 1);
    DrawNum(g_iSupports, Vec2(getX(95), getY(775)), false, 50, kSupportDigits, 1);
    DrawNum(g_iShields, Vec2(getX(425), getY(775)), false, 50, kShieldDigits, 1);
    dispPlaneLife();
    // A grant that lands while the continue offer counts down changes the balance it shows.
    if (m_bGameOverCounting) drawContinueNumbers();
}

// --- the bonus stage ---

void BossBattleScene::initBonusDiamonds() {
    const float W = winSize.width, H = winSize.height;
    // The table stays empty for levels whose remainder by 4 is 1 or 3, and the loop then creates
    // nothing.
    std::span<const waves::BonusEntry> table;
    const bool second = g_iBossWorldLevel % 4 == 2;
    if (g_iBossWorldLevel % 4 == 0)
        table = waves::bonusDiamonds1();
    else if (second)
        table = waves::bonusDiamonds2();
    for (const waves::BonusEntry& e : table) {
        const int x = e.x + (second && e.kind == 0 ? 40 : 60);
        // Table x runs over 520 units and table y counts down from 7000 at the lower screen edge.
        // An x of 260 after the offset is mid-screen; an e.y of 6200 gives 800 / 800 * H, the top
        // edge, and smaller values lie above the screen.
        const Vec2 at(static_cast<float>(x) / 520 * W, static_cast<float>(7000 - e.y) / 800 * H);
        Sprite* node = nullptr;
        if (e.kind <= 2) {
            node = battle::makeSprite(format("diamond%d_0.png", e.kind));
            m_pCommonBatch->addChild(node);
            animateDiamond(node, e.kind);
        } else {
            node = battle::makeSprite(e.kind == 3 ? "item_shield.png" : "item_support.png");
            addChild(node, 70);
        }
        CommonUtiles::setAdjustScale(node);
        node->setAnchorPoint(Vec2(0, 0));
        node->setPosition(at);
        // The tag carries the kind to onBonusPickUp: 1 to 3 are diamonds, 4 a shield, 5 a support
        // call. Changing the numbering here means changing the branches there.
        node->setTag(e.kind + 1);
        node->setVisible(false);
        m_arrBonusDiamonds.emplace_back(node);
    }
}

// Books one picked-up bonus node by its tag and removes it. The node also leaves
// m_arrBonusDiamonds, so a caller looping over that list must not go on using an iterator to its
// entry.
void BossBattleScene::onBonusPickUp(Node* node) {
    // Holds the node to the end of the method: the list's reference is dropped before
    // removeFromParent is called on it.
    RefPtr<Node> keep(node);
    SettingsStore& store = SettingsStore::shared();
    const int tag = node->getTag();
    if (tag >= 1 && tag <= 3) {
        // The look sets the score but not the diamonds: tag 3 gives 30 points, tag 1 gives 10, and
        // both add one diamond.
        app::changeCounter(g_iScore, tag * 10);
        app::changeCounter(g_iDiamonds, 1);
        removeTagRange(700, 798);
        DrawNum(g_iScore, Vec2(getX(75), getY(37)), true, 50, 700, 1);
        removeTagRange(kDiamondDigits, kDiamondDigits + 98);
        DrawNum(g_iDiamonds, Vec2(getX(290), getY(37)), true, 50, kDiamondDigits, 1);
        store.setInteger("Diamonds", g_iDiamonds);
    } else if (tag == 4) {
        app::changeCounter(g_iShields, 1);
        playEffectSound("sound/toolcatch.ogg", false);
        // Besides the stock, a shield pick-up switches the shield on at once and makes its sprite
        // fully opaque, in case it was faded or hidden.
        if (m_pShieldSprite) {
            m_pShieldSprite->setOpacity(255);
            m_pShieldSprite->setVisible(true);
        }
        m_bShieldOn = true;
        removeTagRange(kShieldDigits, kShieldDigits + 98);
        DrawNum(g_iShields, Vec2(getX(425), getY(775)), false, 50, kShieldDigits, 1);
        store.setInteger("ShieldItemCount", g_iShields);
    } else if (tag == 5) {
        app::changeCounter(g_iSupports, 1);
        removeTagRange(kSupportDigits, kSupportDigits + 98);
        DrawNum(g_iSupports, Vec2(getX(95), getY(775)), false, 50, kSupportDigits, 1);
        store.setInteger("SupportItemCount", g_iSupports);
    }
    store.flush();
    std::erase_if(m_arrBonusDiamonds, [node](const RefPtr<Node>& n) { return n.get() == node; });
    node->removeFromParent();
}
