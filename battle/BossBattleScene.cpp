// Battle set-up and the frame step: the lists and fields, the screen layout, the timers, the
// per-frame scrolling, culling, shield bubble and missile homing, and the small callbacks that
// end action sequences.
#include "battle/BossBattleScene.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "app/Lives.h"
#include "app/Practice.h"
#include "app/Screens.h"
#include "battle/BattleEffects.h"
#include "battle/BattleEnv.h"
#include "battle/EnemyPlane.h"
#include "battle/MyPlane.h"
#include "engine/actions/InstantActions.h"
#include "engine/audio/Audio.h"
#include "engine/actions/IntervalActions.h"
#include "engine/assets/Texture2D.h"
#include "engine/base/StringFormat.h"

using namespace engine;

namespace {

// A centred screen overlay stretched to the screen.
Sprite* addOverlay(Node* parent, const std::string& image, int z) {
    Sprite* sprite = battle::makeSprite(image);
    CommonUtiles::setNormalScale(sprite);
    sprite->setPosition(winSize.width * 0.5f, winSize.height * 0.5f);
    parent->addChild(sprite, z);
    return sprite;
}

// A bar frame with its progress bar centred inside, hidden until its phase of the battle.
Sprite* addBarFrame(Node* parent, const std::string& frame, const std::string& bar, Vec2 at, int z,
                    ProgressTimer** barOut) {
    Sprite* frameSprite = battle::makeSprite(frame);
    CommonUtiles::setNormalScale(frameSprite);
    frameSprite->setPosition(at);
    ProgressTimer* progress = ProgressTimer::create(battle::makeSprite(bar));
    progress->setType(ProgressTimer::Type::Bar);
    // The midpoint sits at the left edge and only the width changes, so a falling percentage
    // empties the bar from right to left at full height.
    progress->setMidpoint(Vec2(0, 0));
    progress->setBarChangeRate(Vec2(1, 0));
    progress->setPercentage(100);
    const Size size = frameSprite->getContentSize();
    // The content size is the frame's size before scaling. The bar is a child and inherits the
    // frame's scale, so half of this size is the centre at whatever scale the frame gets.
    progress->setPosition(size.width * 0.5f, size.height * 0.5f);
    frameSprite->addChild(progress, 1);
    frameSprite->setVisible(false);
    parent->addChild(frameSprite, z);
    *barOut = progress;
    return frameSprite;
}

// Walks a list and removes, with clean-up, every node the predicate picks.
template <class Pred> void cullList(BossBattleScene::NodeList& list, Pred outside) {
    for (size_t i = 0; i < list.size(); ++i) {
        // The raw pointer stays valid through the removal because the list still holds its
        // reference. The erase below drops that reference, so it has to come after
        // removeFromParent().
        Node* node = list[i].get();
        if (!outside(node->getPosition())) continue;
        node->removeFromParent();
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        // The erase moves the next node into slot i, so the index steps back to visit it. At i = 0
        // the unsigned index wraps round and the loop's ++i brings it back to 0, which is well
        // defined for size_t.
        --i;
    }
}

} // namespace

Scene* BossBattleScene::scene() {
    return app::sceneHolding("battle", create());
}

BossBattleScene* BossBattleScene::create() {
    return createNode<BossBattleScene>();
}

bool BossBattleScene::init() {
    if (!Layer::init()) return false;
    setKeypadEnabled(true);
    // Touch stays off until startTouchEnable() turns it on, so the finger cannot steer before the
    // aircraft is ready.
    setTouchEnabled(false);
    // The looks' own random source starts the same for the same battle.
    battle::fx::reseed(static_cast<uint32_t>(g_iBossWorldLevel * 100 + g_iPlayerType));
    // The battle's own layers of sound, loaded before the first hit needs them.
    for (const char* sound : {"sound/hit.ogg", "sound/explosion_heavy.ogg", "sound/boss_break.ogg"})
        Audio::get().preloadEffect(sound);
    // The order matters: initBackground() builds its weapon timers from the m_iShootFrames set
    // here, and layoutHud() places the nodes that the steps before it create. A practice is
    // applied last, on the finished battle.
    initVariable();
    initLoadImage();
    initBackground();
    initMenu();
    layoutHud();
    if (g_iPractice) initPractice();
    return true;
}

void BossBattleScene::initVariable() {
    m_iShootFrames = g_iPlayerType > 4 ? 5 : 10;
    // Each upgrade level adds one second to a base of three: level 0 gives 3 s, level 10 gives 13
    // s. The support time below follows the same rule.
    m_fBestStateTime = static_cast<float>(g_iLevel_BestState + 3);
    m_fSupportTime = static_cast<float>(g_iLevel_Support + 3);
    // The score and kill totals are globals that are not reset here, so their starting values are
    // kept. A later total minus its starting value is what this battle added.
    m_iScoreAtStart = g_iScore;
    m_iKillsAtStart = g_iKilledEnemyCount;
    m_iPracticeSession = app::practiceSession();
    runStats().practice = g_iPractice != 0;
    g_iSceneType = 4;
    // The upgrade level is a minimum for the stock, never a cap: at level 5, a stock of 2 becomes
    // 5 while a stock of 8 stays 8.
    if (g_iShields < g_iLevel_Shield) g_iShields = g_iLevel_Shield;
    app::startBattleLives();
}

void BossBattleScene::initLoadImage() {
    TextureCache& textures = TextureCache::getInstance();
    textures.addImage("score.png");
    textures.addImage("big_score.png");
    textures.addImage("num_small.png");
}

void BossBattleScene::initBackground() {
    const float W = winSize.width, H = winSize.height;

    // 1. Batch nodes.
    m_pMyBulletBatch = SpriteBatchNode::create("BattleScene/my_bullet.png", 200);
    // Sprites in a batch share its texture and its place in the drawing order. With enemies at z
    // 10, player bullets at 20 and enemy bullets at 30, enemy fire stays visible over everything
    // the player shoots.
    addChild(m_pMyBulletBatch, 20);
    m_pEnemyBulletBatch = SpriteBatchNode::create("BattleScene/enemy_bullet.png", 100);
    addChild(m_pEnemyBulletBatch, 30);
    m_pCommonBatch = SpriteBatchNode::create("common.png", 100);
    addChild(m_pCommonBatch, 30);
    m_pEnemyBatch = SpriteBatchNode::create("BattleScene/enemy.png", 100);
    addChild(m_pEnemyBatch, 10);

    // 2. Two background tiles, one above the other.
    const int world = ((g_iBossWorldLevel - 1) % 4 + 4) % 4;
    // The four worlds repeat: level 1 gives world 0, level 4 gives 3, level 5 gives 0 again. C++ %
    // can be negative, so 4 is added before the second %, and level 0 gives 3 instead of -1. The
    // tile centres lie one screen height apart, which scrollBackground() preserves when it wraps
    // them.
    for (float y : {H * 0.5f, H * 1.5f}) {
        Sprite* tile = battle::makeSprite(format("BattleScene/bg_level_%d.jpg", world));
        CommonUtiles::setNormalScale(tile);
        tile->setPosition(W * 0.5f, y);
        addChild(tile, 0);
        m_arrBackground.emplace_back(tile);
    }

    // 3. Side decorations by world.
    if (world == 0 || world == 1) {
        Sprite* left = battle::makeSprite(format("dec%d.png", world));
        CommonUtiles::setAdjustScale(left);
        left->setAnchorPoint(Vec2(0, 0.5f));
        left->setPosition(0, H * 0.5f);
        addChild(left, 0);
        m_arrDecoLeft.emplace_back(left);
        Sprite* right = battle::makeSprite(format("dec%d.png", world));
        CommonUtiles::setAdjustScale(right);
        right->setRotation(180);
        right->setScale(0.65f);
        // Turned by 180 degrees about its left-middle anchor, the picture extends leftwards from x
        // = W and so lies against the right edge.
        right->setAnchorPoint(Vec2(0, 0.5f));
        right->setPosition(W, H * 1.5f);
        addChild(right, 0);
        m_arrDecoRight.emplace_back(right);
    } else if (world == 3) {
        Sprite* left = battle::makeSprite("dec3_1.png");
        CommonUtiles::setAdjustScale(left);
        left->setAnchorPoint(Vec2(0, 0.5f));
        left->setPosition(0, H * 0.5f);
        addChild(left, 0);
        m_arrDecoLeft.emplace_back(left);
        Sprite* right = battle::makeSprite("dec3_2.png");
        CommonUtiles::setAdjustScale(right);
        // This side has its own picture, so it is anchored by its right edge instead of being
        // turned. World 2 gets no decorations; its two lists stay empty and the scrolling loops
        // pass over them.
        right->setAnchorPoint(Vec2(1, 0.5f));
        right->setPosition(W, H * 1.5f);
        addChild(right, 0);
        m_arrDecoRight.emplace_back(right);
    }

    // Over the ground and under everything that flies: the shadows and two layers of haze.
    initDepth();

    // 4. The bonus-stage pick-ups, hidden until the bonus stage.
    initBonusDiamonds();

    // 5. HUD top under the score and the diamonds (placed, and the numbers drawn, by layoutHud).
    m_pTopPad = battle::makeSprite("top_pad.png");
    addChild(m_pTopPad, 50);

    // 6. Overlays.
    m_pBlackAlpha = addOverlay(this, "black_alpha.png", 60);
    m_pBlackAlpha->setVisible(false);
    m_pRedFlash = addOverlay(this, "red_bg.png", 1);
    // The flashes stay visible at opacity 0, so changing the opacity alone makes them appear. At z
    // 1 this one covers the ground tiles at z 0 but not the enemies at z 10.
    m_pRedFlash->setOpacity(0);
    m_pGameOverRed = addOverlay(this, "BattleScene/gameover_red_bg.png", 5);
    m_pGameOverRed->setOpacity(0);
    m_pBlackFlash = addOverlay(this, "black_bg.png", 1);
    m_pBlackFlash->setOpacity(0);

    // 7. The wave timer and the frame step.
    schedule(&BossBattleScene::onTimerEnemyAppear, g_bBossBattle ? 1.5f : 0.1f);
    scheduleUpdate();

    // 8. The first aircraft flies in.
    createNewLife();

    // 9. The player's weapon timers.
    const float frames = static_cast<float>(m_iShootFrames);
    // With a period of 10 frames the main gun fires every 1/6 s and the wingmen's missiles every 2
    // s; with 5 frames, every 1/12 s and every 1 s. The main missiles belong to types 2 and 4
    // alone, which use 10 frames, so they fire every 1/3 s. The wingmen's guns have fixed periods
    // that do not depend on m_iShootFrames.
    schedule(&BossBattleScene::onTimerMainShooting, frames / 60.0f);
    schedule(&BossBattleScene::onTimerChildMissileShooting, frames * 12 / 60.0f);
    schedule(&BossBattleScene::onTimerChildShooting, g_iPlayerType == 5 ? 2.0f / 3.0f : 1.0f / 3.0f);
    if (g_iPlayerType == 2 || g_iPlayerType == 4)
        schedule(&BossBattleScene::onTimerMainMissileShooting, frames * 2 / 60.0f);

    // 10. Warning banner, boss bars, max-mode bar and the life icons.
    m_pWarningSprite = battle::makeSprite("font_warning.png");
    CommonUtiles::setAdjustScale(m_pWarningSprite);
    m_pWarningSprite->setPosition(W * 0.5f, H * 0.6f);
    m_pWarningSprite->setVisible(false);
    addChild(m_pWarningSprite, 11);

    m_pBossHPFrame = addBarFrame(this, "boss_hp_prg_frame.png", "boss_hp_prg_bar1.png",
                                 Vec2(getX(260), getY(60)), 12, &m_pBossHPBar);
    // This still picture lies at z 0 under the moving bar at z 1, so it shows wherever the first
    // bar has emptied. The second frame, at the same spot but one z lower, uses the same picture
    // as its moving bar.
    Sprite* under = battle::makeSprite("boss_hp_prg_bar2.png");
    const Size frameSize = m_pBossHPFrame->getContentSize();
    under->setPosition(frameSize.width * 0.5f, frameSize.height * 0.5f);
    m_pBossHPFrame->addChild(under, 0);
    m_pBossHPFrame2 = addBarFrame(this, "boss_hp_prg_frame.png", "boss_hp_prg_bar2.png",
                                  Vec2(getX(260), getY(60)), 11, &m_pBossHPBar2);
    m_pBestStateFrame = addBarFrame(this, "best_state_prg_frame.png", "best_state_prg_bar.png",
                                    Vec2(getX(260), getY(708)), 41, &m_pBestStateBar);
    dispPlaneLife();
}

void BossBattleScene::update(float) {
    m_shake.step();
    // practiceSeconds() divides this count by 60 and drops the remainder, so 150 steps read as 2
    // s.
    if (!m_bClockStopped) ++m_iFlightSteps;
    checkLevelClear();
    checkAchievements();
    scrollBackground();
    // Culling comes before the collision pass, so shots that have left the field cannot hit
    // anything. Homing comes after it, so missiles choose among the enemies still listed once the
    // hits are settled.
    cullProjectiles();
    updateCollisions();

    // Shield bubble: it follows the aircraft; while a new aircraft flies in nothing else runs.
    if (m_pMyPlane) {
        if (m_bShieldOn) {
            if (m_bPlaneAbsent) {
                // The early return skips the homing and the update at the end of the step, so the
                // run statistics are brought up to date here as well.
                updateRunStats();
                return;
            }
            if (m_pShieldSprite) {
                m_pShieldSprite->setVisible(true);
                // The bubble is a child of the aircraft group and takes the sprite's position
                // inside that group. playerPosition() already includes the group's own position,
                // which would then count twice.
                m_pShieldSprite->setPosition(m_pMyPlane->m_pMainPlane->m_pSprite->getPosition());
            }
        } else if (m_pShieldSprite) {
            m_pShieldSprite->setVisible(false);
        }
    }

    homeMissiles();
    updateRunStats();
}

void BossBattleScene::checkAchievements() {
    const int upgrades[6] = {g_iLevel_GetCoin,   g_iLevel_Child,  g_iLevel_Gun,
                             g_iLevel_BestState, g_iLevel_Shield, g_iLevel_Support};
    const bool anyUpgrade =
        std::any_of(std::begin(upgrades), std::end(upgrades), [](int l) { return l > 0; });
    const bool allMaxed =
        std::all_of(std::begin(upgrades), std::end(upgrades), [](int l) { return l == 10; });
    // Achievement index and whether it is reached, in the order they are checked.
    const std::pair<int, bool> checks[] = {
        {16, g_iScore > 100000},
        {17, g_iScore > 200000},
        {18, g_iScore > 500000},
        {19, anyUpgrade},
        {20, g_iLevel_GetCoin == 10},
        {21, g_iLevel_Child == 10},
        {22, g_iLevel_Gun == 10},
        {23, g_iLevel_BestState == 10},
        {24, g_iLevel_Shield == 10},
        {25, g_iLevel_Support == 10},
        {26, allMaxed},
    };
    for (auto [index, reached] : checks) {
        // A non-zero flag means the achievement was reached before. The flag is set before the
        // banner is shown, so this check, repeated every frame, announces it once. Several can
        // pass in one step: a score jumping from 90000 to 250000 reaches 16 and 17 together, while
        // a score of exactly 100000 does not reach 16.
        if (!reached || g_iAchievementItemFlag[index] != 0) continue;
        g_iAchievementItemFlag[index] = 1;
        appearNotification(index);
    }
}

void BossBattleScene::scrollBackground() {
    const float H = winSize.height;
    const float unit = getY(799);
    auto scroll = [H](NodeList& list, float step) {
        for (auto& node : list) {
            // Below -H/2 a centred, screen-high tile is completely out of view. Adding 2H, rather
            // than setting a fixed position, keeps any overshoot and so leaves no gap: with H =
            // 800, tiles at -401 and 399 become 1199 and 399, still 800 apart, before both take
            // their step.
            if (node->getPositionY() < -H * 0.5f) node->setPositionY(node->getPositionY() + 2 * H);
            node->setPositionY(node->getPositionY() - step);
        }
    };
    scroll(m_arrBackground, unit);
    // The decorations move at three and two times the ground's step, so they seem nearer than the
    // ground and the two sides do not move in unison.
    scroll(m_arrDecoLeft, 3 * unit);
    scroll(m_arrDecoRight, 2 * unit);
    scrollHaze();
}

void BossBattleScene::cullProjectiles() {
    const float W = winSize.width, H = winSize.height;
    // The limits apply to a node's position, not its edges. Player bullets have no lower limit.
    // With H = 800 they go above 960, enemy bullets only above 1200, which leaves room for shots
    // fired from above the screen, and missiles as soon as they pass 800.
    auto playerBullet = [W, H](Vec2 p) { return p.y > 1.2f * H || p.x > W || p.x < 0; };
    auto enemyBullet = [W, H](Vec2 p) { return p.y > 1.5f * H || p.y < 0 || p.x > W || p.x < 0; };
    auto missile = [W, H](Vec2 p) { return p.y > H || p.y < 0 || p.x > W || p.x < 0; };
    cullList(m_arrMainBullets, playerBullet);
    cullList(m_arrChildBullets, playerBullet);
    cullList(m_arrEnemyBullets, enemyBullet);
    cullList(m_arrMissiles, missile);
    cullList(m_arrChildMissiles, missile);
}

Vec2 BossBattleScene::enemyAimPoint(const EnemyPlane* enemy, bool withBossOffset) const {
    Vec2 aim = enemy->getPosition() + enemy->m_pSprite->getPosition();
    if (withBossOffset && m_bBossMode) aim.y += enemy->m_pSprite->boundingBox().size.height * 0.5f;
    return aim;
}

Vec2 BossBattleScene::findNearestEnemy(Vec2 point) const {
    const float W = winSize.width, H = winSize.height;
    // The result packs an index and a distance into one vector. The starting distance is larger
    // than any on screen, so the first enemy that qualifies replaces it.
    Vec2 best(0, 100000000.0f);
    for (size_t i = 0; i < m_arrEnemies.size(); ++i) {
        const Vec2 aim = enemyAimPoint(m_arrEnemies[i].get(), true);
        if (!(aim.x > 0 && aim.x < W && aim.y > 0 && aim.y < H)) continue;
        const float d = point.distance(aim);
        // The index is stored plus one because 0 means no target. The strict comparison lets the
        // earlier enemy win a tie: distances 300, 120 and 120 give (2, 120).
        if (d < best.y) best = Vec2(static_cast<float>(i + 1), d);
    }
    return best;
}

void BossBattleScene::homeMissiles() {
    const float W = winSize.width, H = winSize.height;
    const Vec2 topCentre(W * 0.5f, H);
    // Both kinds pick the nearest enemy on screen each frame and add one more move towards it;
    // the moves add up, so a missile that keeps its target speeds up.
    auto home = [&](NodeList& missiles, float speed) {
        for (auto& missile : missiles) {
            const Vec2 from = missile->getPosition();
            const Vec2 nearest = findNearestEnemy(from);
            if (nearest.x > 0) {
                const EnemyPlane* target = m_arrEnemies[static_cast<size_t>(nearest.x) - 1].get();
                // Distance divided by speed gives every move the same speed, however far the
                // target is. If getX(1) is 1, a target 300 points away gives a 20 s move at 15
                // points per second; ten such moves running together carry the missile at about
                // 150.
                missile->runAction(
                    MoveTo::create(nearest.y / (getX(1) * speed), enemyAimPoint(target, true)));
            } else {
                // The time is based on the full screen height, not on the missile's real distance,
                // so a missile already near the top centre drifts there more slowly.
                missile->runAction(MoveTo::create(H / (getX(1) * speed), topCentre));
            }
        }
    };
    home(m_arrMissiles, 15);
    home(m_arrChildMissiles, 30);
}

Vec2 BossBattleScene::playerPosition() const {
    // Without an aircraft this returns (0, 0), which is also a valid point. A caller that must
    // tell the two apart has to test m_pMyPlane.
    return m_pMyPlane ? m_pMyPlane->planeWorldPosition() : Vec2();
}

void BossBattleScene::addPlayerShot(NodeList& list, Node* shot) {
    // This only lists and counts the shot; it does not attach it to the node tree. Every player
    // projectile has to pass through here, or the fired count in the run statistics falls short.
    list.emplace_back(shot);
    ++m_iPlayerBulletsFired;
}

void BossBattleScene::updateRunStats() {
    RunStats& stats = runStats();
    stats.playerBulletsFired = m_iPlayerBulletsFired;
    const int onScreen = static_cast<int>(m_arrMainBullets.size() + m_arrChildBullets.size() +
                                          m_arrMissiles.size() + m_arrChildMissiles.size());
    // A peak keeps the highest count seen so far: 12, 30 and then 18 shots leave 30. The lists are
    // read after culling and collisions, so shots removed in this step are not counted.
    stats.playerBulletsPeak = std::max(stats.playerBulletsPeak, onScreen);
    stats.enemyBulletsFired = m_iEnemyBulletsFired;
    stats.enemyBulletsPeak = std::max(stats.enemyBulletsPeak, static_cast<int>(m_arrEnemyBullets.size()));
    stats.level = g_iBossWorldLevel;
    stats.plane = g_iPlayerType;
    stats.score = g_iScore;
    stats.diamonds = g_iDiamonds;
    // The lives the player sees: the aircraft on screen and the spare ones (none once the last
    // aircraft is gone).
    stats.lives = m_pMyPlane ? g_iLife : g_iLife - 1;
}

void BossBattleScene::DrawNum(int value, Vec2 point, bool leftAligned, int zOrder, int baseTag, int type) {
    const char* image = type == 1   ? "score.png"
                        : type == 3 ? "big_score.png"
                        : type == 4 ? "num_small.png"
                        : type == 5 ? "num_money.png"
                                    : nullptr;
    // A type without a strip, such as 2, leaves the image null and draws nothing. The digits carry
    // tags from baseTag upwards, so removeTagRange() can clear a number: 125 drawn from tag 100
    // uses 100 to 102.
    if (image) app::drawDigitStrip(this, image, value, point, leftAligned, zOrder, baseTag);
}

void BossBattleScene::removeTagRange(int first, int last) {
    std::vector<Node*> doomed; // one pass over the children, then the removals
    // Removing a child changes the container this loop walks and would invalidate its iterator, so
    // the matches are collected first. Both ends of the tag range are included.
    for (Node* child : getChildren()) {
        if (child->getTag() >= first && child->getTag() <= last) doomed.push_back(child);
    }
    for (Node* child : doomed) removeChild(child, true);
}

void BossBattleScene::startTouchEnable() {
    // Clearing this flag also lets update() run past its early return for a shielded aircraft, so
    // missiles home again.
    m_bPlaneAbsent = false;
    setTouchEnabled(true);
}

void BossBattleScene::onTimerResumeState1(float) {
    m_bStateLock = false;
    m_bFreeze = false;
}

// This and the similar callbacks below only take the node out of the tree. A node that is also in
// one of the scene's lists stays there, kept alive by the list's reference, until it is erased
// from that list.
void BossBattleScene::onParticleDisappear(Node* node) {
    node->removeFromParent();
}
void BossBattleScene::onBulletDisappear(Node* node) {
    node->removeFromParent();
}
void BossBattleScene::onEffectDisappear(Node* node) {
    node->stopAllActions();
    node->removeFromParent();
}
void BossBattleScene::hideEnemyExplosion(Node* node) {
    node->removeFromParent();
}
void BossBattleScene::hideMyPlaneExplosion(Node* node) {
    node->removeFromParent();
}
void BossBattleScene::onRemoveDiamond(Node* node) {
    node->removeFromParent();
}
void BossBattleScene::onChangeDiamondTag(Node* node) {
    // Tag 1 marks a diamond as collectable; until this callback runs it cannot be picked up.
    node->setTag(1);
}
void BossBattleScene::removeBonusEnemyPlane(Node* node) {
    // Erasing the entry drops the list's reference, so the node must still have its parent here:
    // that reference keeps it alive for the removal on the next line.
    std::erase_if(m_arrBonusEnemies, [node](const RefPtr<EnemyPlane>& e) { return e.get() == node; });
    node->removeFromParent();
}
