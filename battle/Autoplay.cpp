// The autoplay bot. Every step it tracks the enemy bullets and aircraft (velocity from the
// previous step), scores a ring of reachable points by the risk of a hit within the next
// frames plus the distance to where it would like to be, and drags the virtual finger there.
#include "battle/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdlib> // lrand48: the game's seeded source

#include "battle/BattleEnv.h"
#include "battle/BossBattleScene.h"
#include "battle/EnemyPlane.h"
#include "battle/HostControls.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace battle {

namespace {

constexpr int kTouchId = 7;

// Holds the pilot between steps; a process-wide object the Director's scheduler updates.
class AutoplayDriver : public Ref {
public:
    AutoplayPilot pilot;
    const BossBattleScene* battle = nullptr; // the battle the pilot's tracks belong to
};

float dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

} // namespace

void enableAutoplay() {
    static AutoplayDriver driver;
    Director::getInstance()->getScheduler().scheduleUpdate(&driver, -100, [](float) {
        BossBattleScene* battle = runningBattle();
        if (battle != driver.battle) {
            driver.pilot = AutoplayPilot();
            driver.battle = battle;
        }
        if (battle) driver.pilot.step(battle);
    });
}

void AutoplayPilot::updateTracks(BossBattleScene* battle) {
    auto track = [](auto& old, const auto& list, auto position) {
        std::unordered_map<const Node*, Track> next;
        next.reserve(list.size());
        for (const auto& node : list) {
            const Vec2 p = position(node.get());
            const auto it = old.find(node.get());
            next[node.get()] = Track{p, it == old.end() ? Vec2() : p - it->second.position};
        }
        old.swap(next);
    };
    track(m_bullets, battle->m_arrEnemyBullets, [](const Node* n) { return n->getPosition(); });
    track(m_enemies, battle->m_arrEnemies, [](const EnemyPlane* e) { return e->aircraftPosition(); });
}

float AutoplayPilot::danger(Vec2 c, float hitX, float hitY, int frames) const {
    float risk = 0;
    auto closest = [&](const Track& t, float boxX, float boxY) {
        const float vv = dot(t.velocity, t.velocity);
        const float when =
            vv > 1e-6f ? std::clamp(dot(c - t.position, t.velocity) / vv, 0.0f, static_cast<float>(frames))
                       : 0;
        const Vec2 p = t.position + t.velocity * when;
        const float dx = boxX - std::fabs(p.x - c.x), dy = boxY - std::fabs(p.y - c.y);
        if (dx > 0 && dy > 0) risk += (dx + dy) / (1 + 0.1f * when);
    };
    for (const auto& [node, t] : m_bullets)
        closest(t, hitX, hitY);
    const float ram = 25 * fScaleN + 2 * (hitX - 15 * fScaleN);
    for (const auto& [node, t] : m_enemies)
        closest(t, ram + 10, ram + 10);
    return risk;
}

Vec2 AutoplayPilot::preferredPoint(BossBattleScene* battle, Vec2 P) const {
    const float W = winSize.width, H = winSize.height;
    const float low = 0.16f * H;
    Vec2 goal(W / 2, low);
    // A falling item above the aircraft: get under it, the pull does the rest.
    float nearestItem = H;
    for (auto* list : {&battle->m_arrShieldItems, &battle->m_arrPowerUpItems, &battle->m_arrSupportItems,
                       &battle->m_arrMaxItems, &battle->m_arrLifeItems}) {
        for (const auto& item : *list) {
            const Vec2 at = item->getPosition();
            if (at.y < P.y - 20 || at.y > 0.75f * H || at.x < 0 || at.x > W) continue;
            const float d = at.distance(P);
            if (d < nearestItem) {
                nearestItem = d;
                goal = Vec2(at.x, std::max(low, at.y - getY(700)));
            }
        }
    }
    if (nearestItem < H) return goal;
    // Else line up under the enemy that is cheapest to reach and lowest on the screen.
    float best = 1e9f;
    for (const auto& enemy : battle->m_arrEnemies) {
        const Vec2 t = enemy->aircraftPosition();
        if (t.x < 0 || t.x > W || t.y < 0 || t.y > 0.97f * H) continue;
        const float cost = std::fabs(t.x - P.x) + 0.5f * t.y;
        if (cost < best) {
            best = cost;
            goal = Vec2(t.x, std::clamp(t.y - 0.25f * H, 0.08f * H, low));
        }
    }
    return goal;
}

void AutoplayPilot::release(BossBattleScene*) {
    if (!m_bFingerDown) return;
    Director::getInstance()->getTouchDispatcher().touchesEnded({{kTouchId, m_ptFinger}});
    m_bFingerDown = false;
}

void AutoplayPilot::step(BossBattleScene* battle) {
    // A hint on screen: tap the button it points at (any tap ends the first-flight hint).
    if (battle->m_bTutorialShown) {
        release(battle);
        const int step = battle->m_iTutorialStep;
        const Vec2 tap = step == 1   ? Vec2(getX(430), getY(750))
                         : step == 2 ? Vec2(getX(90), getY(750))
                                     : Vec2(winSize.width * 0.5f, winSize.height * 0.5f);
        TouchDispatcher& touches = Director::getInstance()->getTouchDispatcher();
        touches.touchesBegan({{kTouchId, tap}});
        touches.touchesEnded({{kTouchId, tap}});
        return;
    }
    if (!battle->m_pMyPlane || battle->m_bPlaneAbsent || battle->m_bPaused) {
        release(battle);
        m_bullets.clear();
        m_enemies.clear();
        return;
    }
    updateTracks(battle);
    const float W = winSize.width, H = winSize.height;
    const Vec2 P = battle->playerPosition();
    const float hitX = 15 * fScaleN, hitY = 15 * fScaleY;
    const Vec2 goal = preferredPoint(battle, P);

    // The ring of reachable points: stay, half a move or a full move in eight directions.
    Vec2 best = P;
    float bestScore = 1e30f;
    for (float r : {0.0f, kMaxMove / 2, kMaxMove}) {
        for (int k = 0; k < (r == 0 ? 1 : 8); ++k) {
            const float a = static_cast<float>(k) * 0.7853982f;
            Vec2 c = P + Vec2(r * std::cos(a), r * std::sin(a));
            c.x = std::clamp(c.x, 0.04f * W, 0.96f * W);
            c.y = std::clamp(c.y, 0.04f * H, 0.7f * H);
            const float jitter = static_cast<float>(lrand48() % 64) * 0.01f;
            const float score =
                danger(c, hitX + 14, hitY + 14, kLookAhead) * 1000 + c.distance(goal) + jitter;
            if (score < bestScore) {
                bestScore = score;
                best = c;
            }
        }
    }
    m_lastTarget = best;

    // A hit within a few frames even at the best point: spend a shield while one is left.
    if (g_iShields > 0 && !battle->m_bFreeze && danger(best, hitX + 3, hitY + 3, 4) > 0) {
        battle->onShieldItem(nullptr);
        ++m_iShieldsUsed;
    }
    // A crowded screen: call the support squadron.
    if (m_iSupportCooldown > 0) --m_iSupportCooldown;
    int onScreen = 0;
    for (const auto& [node, t] : m_enemies)
        onScreen += t.position.y < H && t.position.y > 0 ? 1 : 0;
    if (!battle->m_bSupportActive && g_iSupports > 0 && m_iSupportCooldown == 0 &&
        (onScreen >= 6 || battle->m_arrEnemyBullets.size() >= 30)) {
        battle->onSupportItem(nullptr);
        ++m_iSupportsCalled;
        m_iSupportCooldown = 600;
    }

    TouchDispatcher& touches = Director::getInstance()->getTouchDispatcher();
    if (m_bFingerDown && !battle->m_bDragging) release(battle);
    if (!m_bFingerDown) {
        m_ptFinger = P;
        touches.touchesBegan({{kTouchId, m_ptFinger}});
        m_bFingerDown = true;
    }
    m_ptFinger += best - P;
    touches.touchesMoved({{kTouchId, m_ptFinger}});
}

} // namespace battle
