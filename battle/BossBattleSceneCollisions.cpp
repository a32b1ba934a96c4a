// The hit tests and frame steps 5 to 13: bonus enemies, player fire on enemies, the support
// squadron's screen and ramming, enemy fire and ramming on the player, item pull, diamonds,
// item fall and pick-up. Every walk re-reads its list's size after a call that may remove.
#include <cmath>
#include <map>
#include <string>
#include <string_view>

#include "app/Buzz.h"
#include "app/Counters.h"
#include "app/Lives.h"
#include "battle/BattleEffects.h"
#include "battle/BattleEnv.h"
#include "battle/BossBattleScene.h"
#include "battle/EnemyPlane.h"
#include "battle/MyPlane.h"
#include "engine/actions/Animate.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/assets/Animation.h"
#include "engine/assets/Texture2D.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/storage/SettingsStore.h"

using namespace engine;

namespace {

// Degrees to radians: getDegreeTwoPoints() gives degrees, while std::cos and std::sin take
// radians, so its result is multiplied by this first. 180 degrees becomes about 3.14159.
constexpr float kRadians = 0.017453292f;

// `i` must be a valid index. The node leaves its parent while the list entry still points at it,
// then the entry goes. The next element moves into slot `i`, so a walk that continues has to step
// its index back, and a raw pointer taken from the entry is not to be used afterwards.
void removeAt(BossBattleScene::NodeList& list, size_t i) {
    list[i]->removeFromParent();
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
}

// An explosion frame playing its animation once at `at`, then removed.
void explode(Node* parent, const char* frame, const char* animation, Vec2 at, int z) {
    Sprite* blast = battle::makeSprite(frame);
    CommonUtiles::setAdjustScale(blast);
    blast->setPosition(at);
    parent->addChild(blast, z);
    blast->runAction(Sequence::create(
        Animate::create(AnimationCache::getInstance().animationByName(animation)), RemoveSelf::create()));
}

// Both limits are half-sizes and both comparisons are strict: with dx = 15 a distance of 14.9 hits
// and 15 misses. A box of zero width or height therefore hits nothing.
bool near(Vec2 a, Vec2 b, float dx, float dy) {
    return std::fabs(a.x - b.x) < dx && std::fabs(a.y - b.y) < dy;
}

// Where player fire hits an enemy: a box of half-size `half` around `centre`. Bosses are hit
// in a smaller box around the middle of their body (their anchor is at the bottom).
struct Body {
    // Not owned: the pointer is good only while the enemy is alive, so a stored Body is out of
    // date as soon as an enemy is removed.
    EnemyPlane* enemy = nullptr;
    Vec2 centre;
    Vec2 half;
};

// The caller checks m_pSprite first, since it is dereferenced here. A sprite of 120 x 90 gives an
// ordinary enemy half-sizes of 60 and 45 around its position; in boss mode the centre is 45 higher
// and the half-sizes are 40 and 30.
Body bodyOf(EnemyPlane* enemy, bool bossMode) {
    const Size box = enemy->m_pSprite->boundingBox().size;
    const Vec2 t = enemy->aircraftPosition();
    if (bossMode) return {enemy, t + Vec2(0, box.height / 2), Vec2(box.width / 3, box.height / 3)};
    return {enemy, t, Vec2(box.width / 2, box.height / 2)};
}

} // namespace

// --- hit tests ---

bool BossBattleScene::isCollisionMyBullet2EnemyPlane(Node* bullet, EnemyPlane* enemy, bool) const {
    // Without a sprite there is no box to measure, so the shot misses. The unnamed last parameter
    // has no effect on the result.
    if (!enemy->m_pSprite) return false;
    const Body body = bodyOf(enemy, m_bBossMode);
    return near(bullet->getPosition(), body.centre, body.half.x, body.half.y);
}

bool BossBattleScene::isCollisionMyMissile2EnemyPlane(Node* missile, EnemyPlane* enemy, bool flag) const {
    return isCollisionMyBullet2EnemyPlane(missile, enemy, flag);
}

// Only the bullet's position is compared, not its size. Without an aircraft the && stops before
// playerPosition() is called. Step 8 repeats these two half-sizes inline, so a change here has to
// be made there too.
bool BossBattleScene::isCollisionEnemyBullet2MainPlane(Node* bullet) const {
    return m_pMyPlane && near(bullet->getPosition(), playerPosition(), 15 * fScaleN, 15 * fScaleY);
}

// Uses a fixed box and not the enemy's sprite, so the size of the enemy's picture makes no
// difference to ramming.
bool BossBattleScene::isCollisionEnemyPlane2MainPlane(EnemyPlane* enemy) const {
    return m_pMyPlane && near(enemy->aircraftPosition(), playerPosition(), 25 * fScaleN, 25 * fScaleY);
}

// The reach is five times that of an enemy bullet (75 against 15), so an item is caught well
// before its centre meets the aircraft's.
bool BossBattleScene::isCollisionItem2MainPlane(Node* item) const {
    return m_pMyPlane && near(item->getPosition(), playerPosition(), 75 * fScaleN, 75 * fScaleY);
}

bool BossBattleScene::isCollisionDiamond2MainPlane(Node* diamond) const {
    return m_pMyPlane && near(diamond->getPosition(), playerPosition(), 30 * fScaleN, 30 * fScaleY);
}

// --- the frame steps ---

namespace {

// A hit spark at `at` that fades out after 1 s and is removed. Sparks come by the hundred per
// second, so each property list is read once and its definition and texture reused.
void spark(Node* scene, const char* plist, Vec2 at, float scale, bool adjust) {
    struct Loaded {
        ParticleSystem::Definition definition;
        RefPtr<Texture2D> texture;
    };
    // Allocated and not deleted, so no static destructor releases the textures while the process
    // is shutting down. std::less<> is what lets find() take a string_view.
    static auto& loaded = *new std::map<std::string, Loaded, std::less<>>; // kept to the end of the process
    auto it = loaded.find(std::string_view(plist)); // no string made for the look-up
    ParticleSystem* p = nullptr;
    if (it == loaded.end()) {
        p = ParticleSystem::create(plist);
        // A failed load is not stored, so the next hit with the same list tries again.
        if (!p) return;
        loaded[plist] = Loaded{p->getDefinition(), p->getTexture()};
    } else {
        p = ParticleSystem::createWithDefinition(it->second.definition);
        // The definition and the texture are kept apart, so the texture has to be handed to each
        // system made from the stored definition.
        p->setTexture(it->second.texture.get());
    }
    // With `adjust` set, `scale` is ignored.
    if (adjust)
        CommonUtiles::setAdjustScale(p);
    else
        p->setScale(scale);
    p->setPosition(at);
    scene->addChild(p, 21);
    // A spark lives 1.0 + 0.5 = 1.5 s, so a hundred hits a second keep about 150 of them in the
    // scene.
    p->runAction(Sequence::create(DelayTime::create(1.0f), FadeOut::create(0.5f), RemoveSelf::create()));
}

} // namespace

void BossBattleScene::onPlayerHit(bool byBullet) {
    ++m_iHitsTaken;
    app::buzz(app::kHitBuzzMilliseconds);
    m_bStateLock = true;
    m_bFreeze = true;
    onRemoveAllBulletInScreen();
    if (g_iShields > 0)
        onShieldBurst();
    else
        onMyPlaneDestroyed(byBullet);
}

void BossBattleScene::updateCollisions() {
    const float W = winSize.width, H = winSize.height;
    const float D = EnemyPlane::screenDiagonal();

    // 5. Bonus enemies: any player projectile destroys one, leaving three diamonds.
    for (size_t i = 0; i < m_arrBonusEnemies.size(); ++i) {
        EnemyPlane* enemy = m_arrBonusEnemies[i].get();
        const Vec2 at = enemy->getPosition();
        const Size box = enemy->boundingBox().size;
        bool hit = false;
        for (NodeList* list : {&m_arrMainBullets, &m_arrChildMissiles, &m_arrChildBullets, &m_arrMissiles}) {
            for (size_t j = 0; j < list->size() && !hit; ++j) {
                if (!near((*list)[j]->getPosition(), at, box.width / 2, box.height / 2)) continue;
                hit = true;
                playEffectSound("sound/explosion_02.mp3", false);
                explode(m_pCommonBatch, "explosion1_0.png", "Explosion0", getPosition() + at, 1);
                for (int k = 0; k < 3; ++k) {
                    const float u = static_cast<float>(lrand48()) / 2147483648.0f;
                    const float v = static_cast<float>(lrand48()) / 2147483648.0f;
                    addDiamond(0, at + Vec2(100 * fScaleX * (u - 0.5f), 100 * fScaleY * (v - 0.5f)),
                               static_cast<float>(i) * 0.02f + 0.35f);
                }
                removeAt(*list, j);
            }
            if (hit) break;
        }
        if (!hit) continue;
        enemy->removeFromParent();
        m_arrBonusEnemies.erase(m_arrBonusEnemies.begin() + static_cast<std::ptrdiff_t>(i));
        --i;
    }

    // 6. Player fire on enemies: each projectile damages the first enemy it touches. The
    // enemies' hit boxes are worked out once and again after each hit (which may remove one).
    std::vector<Body> bodies;
    auto measure = [this, &bodies] {
        bodies.clear();
        for (auto& enemy : m_arrEnemies) {
            if (enemy->m_pSprite) bodies.push_back(bodyOf(enemy.get(), m_bBossMode));
        }
    };
    measure();
    auto firstHit = [&bodies](Node* shot) -> EnemyPlane* {
        const Vec2 at = shot->getPosition();
        for (const Body& b : bodies) {
            if (near(at, b.centre, b.half.x, b.half.y)) return b.enemy;
        }
        return nullptr;
    };
    auto sparkAt = [this](Node* shot) {
        Vec2 at = shot->getPosition();
        if (m_bBossMode) at.y += shot->boundingBox().size.height / 2;
        spark(this, "BattleScene/normal_shooting_effect.plist", at, fScaleN * 1.5f, false);
    };
    auto damage = [](EnemyPlane* enemy, int amount) {
        RefPtr<EnemyPlane> keep(enemy);
        enemy->m_iLife -= amount;
        enemy->hitEvent();
    };
    auto hit = [&](EnemyPlane* enemy, int amount) {
        damage(enemy, amount);
        measure();
    };
    for (size_t i = 0; i < m_arrMainBullets.size(); ++i) {
        Node* bullet = m_arrMainBullets[i].get();
        const int tag = bullet->getTag();
        if (tag == 100) continue; // a spent beam segment
        EnemyPlane* enemy = firstHit(bullet);
        if (!enemy) continue;
        if (tag > 100) {
            spark(this, "BattleScene/best_shooting_effect.plist",
                  bullet->getPosition() + Vec2(0, bullet->boundingBox().size.height / 2), 1, true);
            bullet->setTag(100);
            hit(enemy, tag - 100);
        } else {
            sparkAt(bullet);
            bullet->stopAllActions();
            hit(enemy, tag);
            removeAt(m_arrMainBullets, i--);
        }
    }
    for (size_t i = 0; i < m_arrChildBullets.size(); ++i) {
        Node* bullet = m_arrChildBullets[i].get();
        EnemyPlane* enemy = firstHit(bullet);
        if (!enemy) continue;
        const int tag = bullet->getTag();
        sparkAt(bullet);
        hit(enemy, tag <= 100 ? tag : tag - 100);
        bullet->stopAllActions();
        removeAt(m_arrChildBullets, i--);
    }
    // Missiles and wingman missiles (the missile and the bullet test are the same rule).
    for (NodeList* list : {&m_arrMissiles, &m_arrChildMissiles}) {
        for (size_t i = 0; i < list->size(); ++i) {
            Node* missile = (*list)[i].get();
            EnemyPlane* enemy = firstHit(missile);
            if (!enemy) continue;
            sparkAt(missile);
            hit(enemy, missile->getTag());
            removeAt(*list, i--);
        }
    }

    // 7. The support squadron screens the player: enemy bullets touching it vanish.
    for (size_t i = 0; i < m_arrEnemyBullets.size(); ++i) {
        const Vec2 b = m_arrEnemyBullets[i]->getPosition();
        for (auto& plane : m_arrSupportPlanes) {
            const Size box = plane->boundingBox().size;
            if (near(b, plane->getPosition(), box.width, box.height)) {
                removeAt(m_arrEnemyBullets, i--);
                break;
            }
        }
    }

    // 8. Enemy fire on the player.
    if (!m_bSupportActive && !m_bPlaneAbsent && !m_bPaused && m_pMyPlane) {
        // isCollisionEnemyBullet2MainPlane() with the aircraft's position taken once: nothing
        // moves it before the first hit, which ends the loop.
        const Vec2 P = playerPosition();
        const float dx = 15 * fScaleN, dy = 15 * fScaleY;
        for (size_t i = 0; i < m_arrEnemyBullets.size(); ++i) {
            Node* bullet = m_arrEnemyBullets[i].get();
            if (!near(bullet->getPosition(), P, dx, dy)) continue;
            const int tag = bullet->getTag();
            m_pMyPlane->m_pMainPlane->m_iHP -= tag <= 100 ? tag : tag - 100;
            removeAt(m_arrEnemyBullets, i);
            if (m_pMyPlane->m_pMainPlane->m_iHP <= 0) onPlayerHit(true);
            break;
        }
    }

    // 9. Support aircraft ram enemies; an active one grinds an ordinary enemy down at once.
    auto removeSupport = [this](size_t j) {
        Node* plane = m_arrSupportPlanes[j].get();
        explode(m_pCommonBatch, "explosion2_0.png", "Explosion1", plane->getPosition(), 40);
        onRemoveSupportPlane(plane);
    };
    for (size_t i = 0; i < m_arrEnemies.size(); ++i) {
        RefPtr<EnemyPlane> enemy = m_arrEnemies[i];
        if (!enemy->m_pSprite) continue;
        const Vec2 t = enemy->aircraftPosition();
        const Size box = enemy->m_pSprite->boundingBox().size;
        bool again = false;
        for (size_t j = 0; j < m_arrSupportPlanes.size(); ++j) {
            const Vec2 s = m_arrSupportPlanes[j]->getPosition();
            if (!m_bBossMode) {
                if (!near(s, t, box.width / 2, box.height / 2) || enemy->m_iPlaneNo >= 100) continue;
                damage(enemy.get(), 2);
                if (!m_bSupportActive) removeSupport(j);
                again = true;
                break;
            }
            if (near(s, t + Vec2(0, box.height / 2), box.width / 2, box.height / 5)) {
                damage(enemy.get(), 20);
                removeSupport(j--);
            }
        }
        if (again) --i; // the same index again: this enemy, or the next one if it was destroyed
    }

    // 10. Ramming (not against bosses).
    if (!m_bBossMode) {
        for (size_t i = 0; i < m_arrEnemies.size(); ++i) {
            if (m_bPlaneAbsent || !m_pMyPlane) break;
            RefPtr<EnemyPlane> enemy = m_arrEnemies[i];
            if (!isCollisionEnemyPlane2MainPlane(enemy.get())) continue;
            if (!m_bShieldOn)
                m_pMyPlane->m_pMainPlane->m_iHP -= enemy->m_iCrashDamage;
            else // the bubble takes the ram: its ripple shows where
                battle::fx::shieldRipple(m_pMyPlane, m_pMyPlane->m_pMainPlane->m_pSprite->getPosition());
            if (enemy->m_iPlaneNo < 100) {
                enemy->m_iLife = 0;
                enemy->hitEvent();
            }
            if (m_pMyPlane && m_pMyPlane->m_pMainPlane->m_iHP <= 0) onPlayerHit(false);
            break;
        }
    }

    // 11. Items near the aircraft are pulled in, faster every frame.
    struct Kind {
        NodeList* list;
        int* count;
        float* drift;
        int effect; // 1 power-up, 2 shield, 3 support, 4 max, 5 life
    };
    const Kind shield{&m_arrShieldItems, &m_iShieldItemCount, &m_fShieldItemDX, 2};
    const Kind power{&m_arrPowerUpItems, &m_iPowerUpItemCount, &m_fPowerUpItemDX, 1};
    const Kind support{&m_arrSupportItems, &m_iSupportItemCount, &m_fSupportItemDX, 3};
    const Kind max{&m_arrMaxItems, &m_iMaxItemCount, &m_fMaxItemDX, 4};
    const Kind life{&m_arrLifeItems, &m_iLifeItemCount, &m_fLifeItemDX, 5};
    if (!m_bPlaneAbsent && m_pMyPlane) {
        const Vec2 P = playerPosition();
        for (const Kind& kind : {shield, power, support, max, life}) {
            for (auto& item : *kind.list) {
                if (item->getPosition().distance(P) >= getX(200)) continue;
                const float a = static_cast<float>(getDegreeTwoPoints(item->getPosition(), P)) * kRadians;
                item->runAction(MoveBy::create(D / (getX(100) * 15), Vec2(D * std::cos(a), D * std::sin(a))));
            }
        }
    }

    // 12. Diamonds: collectable ones fly at the aircraft; off-screen ones are lost.
    if (!m_bPlaneAbsent && m_pMyPlane) {
        const Vec2 P = playerPosition();
        bool picked = false;
        for (size_t i = 0; i < m_arrDiamonds.size(); ++i) {
            Node* diamond = m_arrDiamonds[i].get();
            if (diamond->getTag() == 1) {
                const float a = static_cast<float>(getDegreeTwoPoints(diamond->getPosition(), P)) * kRadians;
                diamond->setPosition(diamond->getPosition() +
                                     Vec2(getX(30) * std::cos(a), getY(770) * std::sin(a)));
            }
            const Vec2 at = diamond->getPosition();
            if (at.y < 0 || at.x < 0 || at.x > W || at.y > H) {
                removeAt(m_arrDiamonds, i--);
            } else if (diamond->getTag() == 1 &&
                       isCollisionDiamond2MainPlane(diamond)) { // tag 0: still flying out
                app::changeCounter(g_iScore, 30);
                app::changeCounter(g_iDiamonds, 1);
                constexpr struct {
                    int index, bound;
                } kDiamondAchievements[] = {{13, 10000}, {14, 50000}, {15, 100000}};
                for (const auto& a : kDiamondAchievements) {
                    if (g_iAchievementItemFlag[a.index] == 0 && g_iDiamonds > a.bound) {
                        g_iAchievementItemFlag[a.index] = 1;
                        appearNotification(a.index);
                    }
                }
                picked = true;
                removeAt(m_arrDiamonds, i--);
            }
        }
        // The numbers and the store once for all of this frame's pick-ups.
        if (picked) {
            removeTagRange(700, 798);
            DrawNum(g_iScore, Vec2(getX(75), getY(37)), true, 50, 700, 1);
            removeTagRange(500, 598);
            DrawNum(g_iDiamonds, Vec2(getX(290), getY(37)), true, 50, 500, 1);
            SettingsStore::shared().setInteger("Diamonds", g_iDiamonds);
            SettingsStore::shared().flush();
        }
    }

    // 13. Items fall one design unit per frame, bounce off the sides, and are picked up.
    for (const Kind& kind : {support, power, max, life, shield}) {
        if (*kind.count <= 0) continue;
        NodeList& list = *kind.list;
        for (size_t i = 0; i < list.size(); ++i) {
            Node* item = list[i].get();
            item->setPosition(item->getPosition() + Vec2(*kind.drift, -getY(799)));
            const Size box = item->boundingBox().size;
            if (item->getPositionX() < box.width / 2 + 1)
                *kind.drift = getX(1);
            else if (item->getPositionX() > W - box.width / 2 - 1)
                *kind.drift = -getX(1);
            if (item->getPositionY() < -box.height / 2) {
                removeAt(list, i--);
                --*kind.count;
                continue;
            }
            if (m_bPlaneAbsent || !isCollisionItem2MainPlane(item)) continue;
            playEffectSound("sound/toolcatch.ogg", false);
            removeAt(list, i--);
            --*kind.count;
            SettingsStore& store = SettingsStore::shared();
            switch (kind.effect) {
            case 1:
                onPowerUp(false);
                break;
            case 4:
                onPowerUp(true);
                break;
            case 3:
                app::changeCounter(g_iSupports, 1);
                removeTagRange(800, 898);
                DrawNum(g_iSupports, Vec2(getX(95), getY(775)), false, 50, 800, 1);
                store.setInteger("SupportItemCount", g_iSupports);
                store.flush();
                break;
            case 5:
                app::gainLives(store, 1);
                dispPlaneLife();
                store.flush();
                break;
            case 2:
                app::changeCounter(g_iShields, 1);
                if (m_pShieldSprite) {
                    m_pShieldSprite->setOpacity(255);
                    m_pShieldSprite->setVisible(true);
                }
                m_bShieldOn = true;
                removeTagRange(900, 998);
                DrawNum(g_iShields, Vec2(getX(425), getY(775)), false, 50, 900, 1);
                store.setInteger("ShieldItemCount", g_iShields);
                store.flush();
                break;
            default:
                break;
            }
        }
    }

    RunStats& stats = runStats();
    stats.enemyBulletsFired = m_iEnemyBulletsFired;
    stats.enemyBulletsPeak = std::max(stats.enemyBulletsPeak, static_cast<int>(m_arrEnemyBullets.size()));
}
