// Flying a battle. Every step the pilot tracks the enemy bullets and aircraft (velocity from the
// previous step), scores courses — a leg in one of sixteen directions, then holding still — by
// the hits they would take over the next frames, plus the distance to where it would like to
// be, and drags the finger along the best one's first step.
#include "bot/Autoplay.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleEnv.h"
#include "battle/BossBattleScene.h"
#include "battle/EnemyPlane.h"
#include "bot/Find.h"
#include "bot/Fingers.h"
#include "engine/scene/Menu.h"

using namespace engine;

namespace bot {

namespace {

float dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

} // namespace

Vec2 AutoplayPilot::fingerAnchor() {
    return Vec2(winSize.width * 0.5f, winSize.height * 0.27f);
}

bool AutoplayPilot::fingerInBox(Vec2 at) {
    const float W = winSize.width, H = winSize.height;
    return at.x >= 0.15f * W && at.x <= 0.85f * W && at.y >= 0.15f * H && at.y <= 0.38f * H;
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

void AutoplayPilot::collectThreats(Vec2 P) {
    m_threats.clear();
    const float reach = kMaxMove * kLeg; // how far the aircraft gets within one course
    auto add = [&](const Track& t, float boxX, float boxY) {
        // Kept when its path within the horizon comes near enough to where the aircraft can be.
        const float vv = dot(t.velocity, t.velocity);
        const float when =
            vv > 1e-6f ? std::clamp(dot(P - t.position, t.velocity) / vv, 0.0f, static_cast<float>(kHorizon)) : 0;
        const Vec2 closest = t.position + t.velocity * when;
        if (std::fabs(closest.x - P.x) < reach + boxX + 20 && std::fabs(closest.y - P.y) < reach + boxY + 20)
            m_threats.push_back({t.position, t.velocity, boxX, boxY});
    };
    for (const auto& [node, t] : m_bullets)
        add(t, 15 * fScaleN, 15 * fScaleY);
    for (const auto& [node, t] : m_enemies)
        add(t, 25 * fScaleN + 10, 25 * fScaleY + 10);
}

float AutoplayPilot::edgePenalty(Vec2 c) {
    // Against an edge there is no way out on that side.
    const float W = winSize.width, H = winSize.height;
    return 2 * (std::max(0.0f, 0.1f * H - c.y) + std::max(0.0f, 0.08f * W - c.x) + std::max(0.0f, c.x - 0.92f * W));
}

Vec2 AutoplayPilot::clampToField(Vec2 c) {
    const float W = winSize.width, H = winSize.height;
    return Vec2(std::clamp(c.x, 0.04f * W, 0.96f * W), std::clamp(c.y, 0.04f * H, 0.7f * H));
}

float AutoplayPilot::courseRisk(Vec2 P, Vec2 velocity, float margin, int frames) const {
    float risk = 0;
    for (const Threat& threat : m_threats) {
        for (int t = 1; t <= frames; ++t) {
            const float ft = static_cast<float>(t);
            const Vec2 c = clampToField(P + velocity * static_cast<float>(std::min(t, kLeg)));
            const Vec2 b = threat.position + threat.velocity * ft;
            // The farther ahead, the less sure the forecast: a wider berth.
            const float slack = margin + kMarginGrowth * ft;
            const float dx = threat.boxX + slack - std::fabs(b.x - c.x), dy = threat.boxY + slack - std::fabs(b.y - c.y);
            if (dx > 0 && dy > 0) {
                risk += (dx + dy) * static_cast<float>(frames + 1 - t) / static_cast<float>(frames);
                break; // one hit per threat: the first
            }
        }
    }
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

bool AutoplayPilot::tapHudButton(BossBattleScene* battle, Fingers& fingers, const char* image) {
    return fingers.tapItem(findItem(battle->m_pHudMenu, image));
}

void AutoplayPilot::steer(BossBattleScene* battle, Fingers& fingers, Vec2 delta) {
    // A finger that went down while the aircraft could not be dragged does not drag it.
    if (fingers.isDown() && !battle->m_bDragging) fingers.lift();
    if (fingers.isDown() && !fingerInBox(fingers.position() + delta)) fingers.lift();
    if (!fingers.isDown()) fingers.press(fingerAnchor());
    fingers.moveTo(fingers.position() + delta);
}

void AutoplayPilot::step(BossBattleScene* battle, Fingers& fingers, std::mt19937& random) {
    // A hint on screen: tap the button it points at (any tap ends the first-flight hint),
    // twice a second while the hint stays (the battle may not take touches yet).
    if (battle->m_bTutorialShown) {
        fingers.lift();
        if (m_iHintWait-- > 0) return;
        m_iHintWait = 30;
        const int step = battle->m_iTutorialStep;
        fingers.tap(step == 1   ? Vec2(getX(430), getY(750))
                    : step == 2 ? Vec2(getX(90), getY(750))
                                : fingerAnchor());
        return;
    }
    m_iHintWait = 0;
    if (!battle->m_pMyPlane || battle->m_bPlaneAbsent || battle->m_bPaused) {
        fingers.lift();
        m_bullets.clear();
        m_enemies.clear();
        return;
    }
    updateTracks(battle);
    const float H = winSize.height;
    const Vec2 P = battle->playerPosition();
    const Vec2 goal = preferredPoint(battle, P);

    // The courses: straight for the goal, stay, or half or full speed in sixteen directions,
    // each for a leg and then holding.
    collectThreats(P);
    std::vector<Vec2> courses{Vec2()};
    const Vec2 toGoal = goal - P;
    const float toGoalLength = toGoal.length();
    courses.push_back(toGoalLength > kMaxMove ? toGoal * (kMaxMove / toGoalLength) : toGoal);
    for (float speed : {kMaxMove / 2, kMaxMove}) {
        for (int k = 0; k < 16; ++k) {
            const float a = static_cast<float>(k) * 0.3926991f;
            courses.emplace_back(speed * std::cos(a), speed * std::sin(a));
        }
    }
    Vec2 best;
    float bestScore = 1e30f;
    for (const Vec2 v : courses) {
        const Vec2 next = clampToField(P + v);
        const float jitter = static_cast<float>(random() % 64) * 0.01f;
        const Vec2 end = clampToField(P + v * static_cast<float>(kLeg));
        const float score =
            courseRisk(P, v, kMargin, kHorizon) * 1000 + next.distance(goal) + edgePenalty(end) + jitter;
        if (score < bestScore) {
            bestScore = score;
            best = v;
        }
    }
    m_lastTarget = clampToField(P + best);

    // A hit within a few frames even on the best course: the support squadron (no bullet hits
    // while it flies), else the shield, while one is left.
    if (!battle->m_bFreeze && !battle->m_bSupportActive && courseRisk(P, best, 2, 4) > 0) {
        if (g_iSupports > 0 && tapHudButton(battle, fingers, "btn_support.png")) {
            ++m_iSupportsCalled;
            m_iSupportCooldown = 600;
            return;
        }
        if (g_iShields > 0 && tapHudButton(battle, fingers, "btn_shield.png")) {
            ++m_iShieldsUsed;
            return;
        }
    }
    // A crowded screen: the support squadron, while a call is left.
    if (m_iSupportCooldown > 0) --m_iSupportCooldown;
    int onScreen = 0;
    for (const auto& [node, t] : m_enemies)
        onScreen += t.position.y < H && t.position.y > 0 ? 1 : 0;
    if (!battle->m_bSupportActive && g_iSupports > 0 && m_iSupportCooldown == 0 &&
        (onScreen >= 6 || battle->m_arrEnemyBullets.size() >= 30) &&
        tapHudButton(battle, fingers, "btn_support.png")) {
        ++m_iSupportsCalled;
        m_iSupportCooldown = 600;
        return;
    }
    steer(battle, fingers, m_lastTarget - P);
}

} // namespace bot
