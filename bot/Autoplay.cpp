// Flying a battle. Every step the pilot tracks the enemy bullets and aircraft (velocity from the
// previous step), scores courses — a leg in one of sixteen directions, then holding still — by
// the hits they would take over the next frames, plus the distance to where it would like to
// be, and drags the finger along the best one's first step.
#include "bot/Autoplay.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "battle/BattleEnv.h"
#include "battle/BossBattleScene.h"
#include "battle/EnemyPlane.h"
#include "bot/Find.h"
#include "bot/Fingers.h"
#include "engine/core/Controls.h"
#include "engine/core/HostInput.h" // runHostCommand: the shield and support keys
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
            // A tracked node's entry moves over to the new map (no allocation); the new map
            // gets the same keys in the same order as if every entry were made anew, so it
            // is walked in the same order.
            if (auto entry = old.extract(node.get())) {
                entry.mapped() = Track{p, p - entry.mapped().position};
                next.insert(std::move(entry));
            } else if (!next.count(node.get())) {
                next[node.get()] = Track{p, Vec2()};
            }
        }
        old.swap(next);
    };
    track(m_bullets, battle->m_arrEnemyBullets, [](const Node* n) { return n->getPosition(); });
    track(m_enemies, battle->m_arrEnemies, [](const EnemyPlane* e) { return e->aircraftPosition(); });
}

void AutoplayPilot::collectThreats(Vec2 P) {
    m_threats.clear();
    m_spans.clear();
    const float reach = kMaxMove * kLeg; // how far the aircraft gets within one course
    auto add = [&](const Track& t, float boxX, float boxY) {
        // Kept when its path within the horizon comes near enough to where the aircraft can be.
        const float vv = dot(t.velocity, t.velocity);
        const float when =
            vv > 1e-6f ? std::clamp(dot(P - t.position, t.velocity) / vv, 0.0f, static_cast<float>(kHorizon)) : 0;
        const Vec2 closest = t.position + t.velocity * when;
        if (std::fabs(closest.x - P.x) < reach + boxX + 20 && std::fabs(closest.y - P.y) < reach + boxY + 20) {
            m_threats.push_back({t.position, t.velocity, boxX, boxY});
            m_spans.push_back(horizonSpan(m_threats.back()));
        }
    };
    for (const auto& [node, t] : m_bullets)
        add(t, 15 * fScaleN, 15 * fScaleY);
    for (const auto& [node, t] : m_enemies)
        add(t, 25 * fScaleN + 10, 25 * fScaleY + 10);
}

// Inlined, as clampToField() below.
[[gnu::always_inline]] inline float AutoplayPilot::edgePenalty(Vec2 c) {
    // Against an edge there is no way out on that side.
    const float W = winSize.width, H = winSize.height;
    return 2 * (std::max(0.0f, 0.1f * H - c.y) + std::max(0.0f, 0.08f * W - c.x) + std::max(0.0f, c.x - 0.92f * W));
}

// Inlined: it runs some seventy times a step.
[[gnu::always_inline]] inline Vec2 AutoplayPilot::clampToField(Vec2 c) {
    const float W = winSize.width, H = winSize.height;
    return Vec2(std::clamp(c.x, 0.04f * W, 0.96f * W), std::clamp(c.y, 0.04f * H, 0.7f * H));
}

// Where the aircraft is `t` frames into a course: the leg, then holding at its end.
[[gnu::always_inline]] inline Vec2 AutoplayPilot::Course::at(int t) const {
    return t >= kLeg ? end : t >= 0 ? leg[t] : clampToField(P + velocity * static_cast<float>(t));
}

AutoplayPilot::Course::Course(Vec2 from, Vec2 v)
    : P(from), velocity(v), first(clampToField(from + v)), end(clampToField(from + v * static_cast<float>(kLeg))) {
    for (int t = 0; t < kLeg; ++t) leg[t] = t == 1 ? first : clampToField(from + v * static_cast<float>(t));
}

float AutoplayPilot::hitDepth(const Threat& threat, const Course& course, float margin, int t) {
    const float ft = static_cast<float>(t);
    const Vec2 c = course.at(t);
    const Vec2 b = threat.position + threat.velocity * ft;
    // The farther ahead, the less sure the forecast: a wider berth.
    const float slack = margin + kMarginGrowth * ft;
    const float dx = threat.boxX + slack - std::fabs(b.x - c.x), dy = threat.boxY + slack - std::fabs(b.y - c.y);
    return dx > 0 && dy > 0 ? dx + dy : 0;
}

// Every coordinate of a course and of a threat's path is a rounded sum of a rounded product that
// grows with t, so it is monotonic in t, and so is the berth: over frames t1..t2 each lies between
// its values at t1 and t2. Where those ranges are a berth apart on an axis no frame between can
// hit, so the frame-by-frame test (hitDepth) only runs where they are not, and finds the same
// first hit.
namespace {

// Whether the ranges lo..hi of a threat's and of a course's coordinate are `berth` apart.
bool apart(float bLo, float bHi, float cLo, float cHi, float berth) {
    return bLo - cHi >= berth || cLo - bHi >= berth;
}

// The first test of firstHit(): whether no frame in t1..t2 can hit.
[[gnu::always_inline]] inline bool apartOver(const AutoplayPilot::Threat& threat, const AutoplayPilot::Course& course,
                                             float margin, int t1, int t2) {
    const Vec2 b1 = threat.position + threat.velocity * static_cast<float>(t1);
    const Vec2 b2 = threat.position + threat.velocity * static_cast<float>(t2);
    const Vec2 c1 = course.at(t1), c2 = course.at(t2);
    const float slack = margin + AutoplayPilot::kMarginGrowth * static_cast<float>(t2); // the widest berth of the span
    return apart(std::min(b1.x, b2.x), std::max(b1.x, b2.x), std::min(c1.x, c2.x), std::max(c1.x, c2.x),
                 threat.boxX + slack) ||
           apart(std::min(b1.y, b2.y), std::max(b1.y, b2.y), std::min(c1.y, c2.y), std::max(c1.y, c2.y),
                 threat.boxY + slack);
}

} // namespace

int AutoplayPilot::firstHit(const Threat& threat, const Course& course, float margin, int t1, int t2) {
    return apartOver(threat, course, margin, t1, t2) ? 0 : searchHit(threat, course, margin, t1, t2);
}

int AutoplayPilot::searchHit(const Threat& threat, const Course& course, float margin, int t1, int t2) {
    if (t2 - t1 >= 4) {
        const int mid = (t1 + t2) / 2;
        if (!apartOver(threat, course, margin, t1, mid))
            if (const int hit = searchHit(threat, course, margin, t1, mid)) return hit;
        return apartOver(threat, course, margin, mid + 1, t2) ? 0 : searchHit(threat, course, margin, mid + 1, t2);
    }
    for (int t = t1; t <= t2; ++t) {
        if (hitDepth(threat, course, margin, t) > 0) return t;
    }
    return 0;
}

// The same values as firstHit(threat, course, kMargin, 1, kHorizon) works out for its first test.
AutoplayPilot::HorizonSpan AutoplayPilot::horizonSpan(const Threat& threat) {
    const Vec2 b1 = threat.position + threat.velocity * static_cast<float>(1);
    const Vec2 b2 = threat.position + threat.velocity * static_cast<float>(kHorizon);
    const float slack = kMargin + kMarginGrowth * static_cast<float>(kHorizon);
    return {std::min(b1.x, b2.x), std::max(b1.x, b2.x), std::min(b1.y, b2.y),
            std::max(b1.y, b2.y), threat.boxX + slack,    threat.boxY + slack};
}

float AutoplayPilot::courseRisk(const Course& course, float margin, int frames, float giveUp) const {
    // Over the horizon with the usual margin, the first test of firstHit() takes the threats'
    // spans worked out for this step.
    const bool horizon = frames == kHorizon && margin == kMargin;
    const Vec2 c1 = course.at(1), c2 = course.at(kHorizon);
    const float cLoX = std::min(c1.x, c2.x), cHiX = std::max(c1.x, c2.x);
    const float cLoY = std::min(c1.y, c2.y), cHiY = std::max(c1.y, c2.y);
    float risk = 0;
    for (size_t i = 0; i < m_threats.size(); ++i) {
        const Threat& threat = m_threats[i];
        // One hit per threat: the first, weighed by how soon it comes.
        int t;
        if (horizon) {
            const HorizonSpan& s = m_spans[i];
            t = apart(s.loX, s.hiX, cLoX, cHiX, s.berthX) || apart(s.loY, s.hiY, cLoY, cHiY, s.berthY)
                    ? 0
                    : searchHit(threat, course, margin, 1, frames);
        } else {
            t = firstHit(threat, course, margin, 1, frames);
        }
        if (!t) continue;
        risk += hitDepth(threat, course, margin, t) * static_cast<float>(frames + 1 - t) / static_cast<float>(frames);
        if (risk > giveUp) break; // the sum only grows
    }
    return risk;
}

bool AutoplayPilot::hitSoon(const Course& course, float margin, int frames) const {
    return courseRisk(course, margin, frames, 0) > 0;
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
    const engine::MenuItem* item = findItem(battle->m_pHudMenu, image);
    if (!m_bControls) return fingers.tapItem(item);
    // The keys' commands press the same buttons; the pilot uses them only when a tap would.
    if (!isPressable(item)) return false;
    return engine::runHostCommand(image == std::string_view("btn_shield.png") ? "shield" : "support");
}

void AutoplayPilot::letGo(Fingers& fingers) {
    fingers.lift();
    steerByControls(Vec2());
}

void AutoplayPilot::steerByControls(Vec2 delta) {
    constexpr engine::Control kDirections[] = {engine::Control::Left, engine::Control::Right,
                                               engine::Control::Down, engine::Control::Up};
    const bool wanted[] = {delta.x < -kControlDeadBand, delta.x > kControlDeadBand,
                           delta.y < -kControlDeadBand, delta.y > kControlDeadBand};
    for (size_t i = 0; i < m_held.size(); ++i) {
        if (wanted[i] == m_held[i]) continue;
        if (wanted[i]) engine::pressControl(kDirections[i]);
        else engine::releaseControl(kDirections[i]);
        m_held[i] = wanted[i];
    }
}

void AutoplayPilot::steer(BossBattleScene* battle, Fingers& fingers, Vec2 delta) {
    if (m_bControls) {
        steerByControls(delta);
        return;
    }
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
        letGo(fingers);
        if (m_iHintWait-- > 0) return;
        m_iHintWait = 30;
        if (m_bControls) { // accept is the tap each hint asks for
            engine::pressControl(engine::Control::Accept);
            engine::releaseControl(engine::Control::Accept);
            return;
        }
        const int step = battle->m_iTutorialStep;
        fingers.tap(step == 1   ? Vec2(getX(430), getY(750))
                    : step == 2 ? Vec2(getX(90), getY(750))
                                : fingerAnchor());
        return;
    }
    m_iHintWait = 0;
    if (!battle->m_pMyPlane || battle->m_bPlaneAbsent || battle->m_bPaused) {
        letGo(fingers);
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
    std::array<Vec2, kCourses> courses{};
    const Vec2 toGoal = goal - P;
    const float toGoalLength = toGoal.length();
    courses[1] = toGoalLength > kMaxMove ? toGoal * (kMaxMove / toGoalLength) : toGoal;
    if (!m_haveDirections) { // the same every step
        size_t n = 0;
        for (float speed : {kMaxMove / 2, kMaxMove}) {
            for (int k = 0; k < 16; ++k) {
                const float a = static_cast<float>(k) * 0.3926991f;
                m_directions[n++] = Vec2(speed * std::cos(a), speed * std::sin(a));
            }
        }
        m_haveDirections = true;
    }
    std::copy(m_directions.begin(), m_directions.end(), courses.begin() + 2);
    // A course's score is its risk times 1000, plus the distance of its first step to the goal,
    // an edge penalty and a jitter. The risk only adds, so the courses are weighed from the
    // cheapest without risk, and a risk is summed only while its course can still beat the best
    // so far: the earliest course of the lowest score wins, as if every course were scored.
    struct Candidate {
        size_t index;
        float distance, edge, jitter;
        float base; // the score without risk
    };
    std::array<Candidate, kCourses> candidates;
    bool anyNaN = false;
    for (size_t i = 0; i < kCourses; ++i) {
        const Vec2 next = clampToField(P + courses[i]);
        const float jitter = static_cast<float>(random() % 64) * 0.01f;
        const Vec2 end = clampToField(P + courses[i] * static_cast<float>(kLeg));
        Candidate& c = candidates[i];
        c = Candidate{i, next.distance(goal), edgePenalty(end), jitter, 0};
        c.base = c.distance + c.edge + c.jitter;
        anyNaN |= std::isnan(c.base);
    }
    // They are taken in order of base, the earlier course first among equals. Only the first
    // few are weighed, so each is picked when its turn comes; a NaN base, which has no place in
    // that order, has all of them sorted by insertion as they come.
    if (anyNaN) {
        for (size_t i = 1; i < kCourses; ++i) {
            const Candidate c = candidates[i];
            size_t at = i;
            for (; at > 0 && c.base < candidates[at - 1].base; --at) candidates[at] = candidates[at - 1];
            candidates[at] = c;
        }
    }
    std::array<bool, kCourses> taken{};
    const auto nextCandidate = [&](size_t k) -> const Candidate& {
        if (anyNaN) return candidates[k];
        size_t pick = kCourses;
        for (size_t i = 0; i < kCourses; ++i)
            if (!taken[i] && (pick == kCourses || candidates[i].base < candidates[pick].base)) pick = i;
        taken[pick] = true;
        return candidates[pick];
    };
    Vec2 best;
    float bestScore = 1e30f;
    size_t bestIndex = kCourses;
    const auto beats = [&](float score, size_t index) {
        return score < bestScore || (score == bestScore && index < bestIndex);
    };
    for (size_t k = 0; k < kCourses; ++k) {
        const Candidate& c = nextCandidate(k);
        if (!beats(c.base, c.index)) break; // nor can any course after it
        const Course course(P, courses[c.index]);
        const auto scoreOf = [&](float risk) { return risk * 1000 + c.distance + c.edge + c.jitter; };
        // The risk is summed only until it is past the gap to the best; should the rounding let
        // a course whose sum stopped there still beat the best, its risk is summed in full.
        const float giveUp = (bestScore - c.base) / 1000;
        float risk = courseRisk(course, kMargin, kHorizon, giveUp);
        if (risk > giveUp && beats(scoreOf(risk), c.index)) risk = courseRisk(course, kMargin, kHorizon);
        const float score = scoreOf(risk);
        if (beats(score, c.index)) {
            bestScore = score;
            bestIndex = c.index;
            best = courses[c.index];
        }
    }
    m_lastTarget = clampToField(P + best);

    // A hit within a few frames even on the best course: the support squadron (no bullet hits
    // while it flies), else the shield, while one is left.
    if (!battle->m_bFreeze && !battle->m_bSupportActive && hitSoon(Course(P, best), 2, 4)) {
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
