// Boss attacks, the bullets: one run of every pattern as a list of shots, from explicit inputs
// (pattern, level, phase, the boss's base point and body box, the player's position). Offsets
// from the base are design units with +y up; headings are 0 up, 90 right, 180 down.
#include <cmath>
#include <cstdlib> // std::abs
#include <map>
#include <string>
#include <tuple>

#include "battle/BattleEnv.h"
#include "battle/BossAttacks.h"
#include "battle/EnemyPlane.h"
#include "engine/base/StringFormat.h"

using namespace engine;
using P = BossPattern;

namespace {

constexpr float kRadians = 0.017453292f;

// A boss bullet image: "boss%d_bullet%d_%d.png" of picture set `set` (6 higher from level 7),
// bullet kind and frame; frame -1 steps with the phase (mod 6). Kind 0 is the plane-7 bullet of
// the third enemy sprite set ("level2_..." / "level8_...").
struct Image {
    int set;
    int kind;
    int frame;
};

// The family 1 fans of the shooting timer, steps 1 to 4.
constexpr float kFan1[4][6] = {{235, 230, 225, 220, 215, 210},
                               {210, 205, 200, 195, 190, 185},
                               {150, 145, 140, 135, 130, 125},
                               {175, 170, 165, 160, 155, 150}};

struct Guns {
    std::vector<EnemyShot>& out;
    Vec2 base;
    float h; // body height
    Vec2 target;
    float D;
    int level;
    int phase;

    // base + (dx, dy) design units.
    Vec2 at(float dx, float dy) const {
        return base + Vec2(dx * winSize.width / 520, dy * winSize.height / 800);
    }
    // base + a fraction of the body's height.
    Vec2 body(float f) const { return base + Vec2(0, f * h); }

    // Volleys come by the dozen a second: each image name is made once.
    const std::string& image(Image im) const {
        static auto& names = *new std::map<std::tuple<int, int, int>, std::string>; // kept to the end
        const int late = level >= 7 ? 6 : 0;
        const int frame = im.kind == 0 ? 0 : im.frame >= 0 ? im.frame : (phase % 6 + 6) % 6;
        const int set = im.kind == 0 ? 2 + late : im.set + late;
        auto [it, added] = names.try_emplace(std::tuple(set, im.kind, frame));
        if (added) {
            it->second = im.kind == 0 ? format("level%d_enemy_plane7_bullet.png", set)
                                      : format("boss%d_bullet%d_%d.png", set, im.kind, frame);
        }
        return it->second;
    }
    void heading(Vec2 from, float k, int speed, Image im, bool rotate = true) {
        out.push_back({from, Vec2(D * std::sin(k * kRadians), D * std::cos(k * kRadians)), speed,
                       rotate ? k - 180 : 0, image(im), 0});
    }
    void headings(Vec2 from, std::initializer_list<float> ks, int speed, Image im, bool rotate = true) {
        for (float k : ks)
            heading(from, k, speed, im, rotate);
    }
    // Aimed at the player from `from`, turned by `offset` degrees.
    void aimed(Vec2 from, float offset, int speed, Image im, bool rotate = true) {
        const float a = static_cast<float>(getDegreeTwoPoints(from, target)) + offset;
        out.push_back({from, Vec2(D * std::cos(a * kRadians), D * std::sin(a * kRadians)), speed,
                       rotate ? 270 - a : 0, image(im), 0});
    }
    void aimedFan(Vec2 from, std::initializer_list<float> offsets, int speed, Image im, bool rotate = true) {
        for (float o : offsets)
            aimed(from, o, speed, im, rotate);
    }
    // n bullets evenly round the circle, the first at heading `first`.
    void ring(Vec2 from, int n, float first, int speed, Image im, bool rotate = true) {
        for (int j = 0; j < n; ++j)
            heading(from, first + 360.0f * static_cast<float>(j) / static_cast<float>(n), speed, im, rotate);
    }
};

} // namespace

std::vector<EnemyShot> EnemyPlane::bossVolley(BossPattern pattern, int level, int phase, Vec2 p, Size box,
                                              Vec2 target, float diagonal) {
    std::vector<EnemyShot> shots;
    Guns g{shots, p, box.height, target, diagonal, level, phase};
    const int n = phase;
    const float fn = static_cast<float>(n);
    switch (pattern) {
    // Family 1: bosses 1 and 7.
    case P::Fan1:
        if (n >= 1 && n <= 4) {
            for (float k : kFan1[n - 1])
                g.heading(g.body(0.15f), k, 50, {0, 2, 0});
        }
        break;
    case P::B1_1: // four streams whose colour steps shot by shot
        g.headings(g.body(0.15f), {250, 210, 150, 110}, 50, {0, 1, -1});
        break;
    case P::B1_2: // two streams crossing from lower right to lower left and back
        g.heading(g.body(0.15f), 120 + 3 * fn, 40, {0, 4, 0});
        g.heading(g.body(0.15f), 240 - 3 * fn, 40, {0, 4, 0});
        break;
    case P::B1_3: // left wing fan
        g.headings(g.at(-60, 80), {230, 215, 200, 185, 170}, 50, {0, 1, -1});
        break;
    case P::B1_4: // right wing fan
        g.headings(g.at(60, 80), {130, 145, 160, 175, 190}, 50, {0, 1, -1});
        break;
    case P::B1_5: // a ring of sixteen
        g.ring(g.body(0.15f), 16, 0, 40, {0, 2, 0});
        break;

    // Family 2: bosses 2, 8 and 11; two guns at (-56, 113) and (56, 113).
    case P::B2_1:
        for (float dx : {-56, 56})
            g.aimedFan(g.at(dx, 113), {-20, -10, 0, 10, 20}, 40, {1, 1, 0});
        break;
    case P::B2_2: // two crosses whose colour steps run by run
        for (float dx : {-56, 56})
            g.headings(g.at(dx, 113), {45, 135, 225, 315}, 50, {0, 1, -1});
        break;
    case P::B2_3: // two straight streams for eleven runs, then fanning outwards
        g.heading(g.at(-56, 113), n < 11 ? 180 : 180 + 5 * static_cast<float>(n % 10), 50, {1, 1, 0});
        g.heading(g.at(56, 113), n < 11 ? 180 : 180 - 5 * static_cast<float>(n % 10), 50, {1, 1, 0});
        break;
    case P::B2_4: // a turning cross
        g.ring(g.at(0, 113), 4, 12 * fn, 40, {1, 1, 4});
        break;
    case P::B2_5: // a ring of eighteen, turned half a lane each run
        g.ring(g.at(0, 113), 18, 10 * fn, 30, {1, 1, 4});
        break;

    // Family 3: bosses 3 and 9; body guns at (-93, 95) and (93, 95).
    case P::B3_1_1:
    case P::B3_2_1:
        g.headings(g.body(0.5f), {255, 225, 195, 165, 135, 105}, 50, {2, 1, 0}, false);
        break;
    case P::B3_1_2:
        for (float k : {190, 185, 180, 175, 170}) {
            g.heading(g.at(-93, 95), k, 50, {2, 2, 0});
            g.heading(g.at(93, 95), k, 50, {2, 2, 0});
        }
        break;
    case P::B3_1_3:
        g.aimedFan(g.body(0.5f), {-30, -20, -10, 0, 10, 20, 30}, 40, {2, 1, 0}, false);
        break;
    case P::B3_1_4:
        g.headings(g.at(-93, 95), {190, 200, 210, 220}, 50, {2, 2, 0});
        g.headings(g.at(93, 95), {170, 160, 150, 140}, 50, {2, 2, 0});
        break;
    case P::B3_1_5_1: // two streams sweeping across each other
        g.heading(g.at(-93, 95), 180 + 6 * (fn - 10), 50, {2, 2, 0});
        g.heading(g.at(93, 95), 180 - 6 * (fn - 10), 50, {2, 2, 0});
        break;
    case P::B3_1_5_2: // a ring of twelve, offset by half a lane on odd phases
        g.ring(g.body(0.5f), 12, n % 2 ? 15.0f : 0.0f, 40, {2, 1, 0}, false);
        break;
    case P::B3_1_6:
        for (float dx : {-93, 93})
            shots.push_back({g.at(dx, 95), Vec2(0, -diagonal), 50, 0, g.image({2, 2, 0}), 0});
        break;
    case P::B3_2_2:
        g.ring(g.body(0.5f), 16, 0, 40, {2, 1, 0}, false);
        break;
    case P::B3_2_3:
        g.headings(g.at(-93, 95), {230, 215, 200, 185, 170}, 50, {2, 2, 0});
        break;
    case P::B3_2_4:
        g.headings(g.at(93, 95), {130, 145, 160, 175, 190}, 50, {2, 2, 0});
        break;
    case P::B3_2_5:
        for (float dx : {-93, 93})
            g.aimedFan(g.at(dx, 95), {-15, 0, 15}, 50, {2, 2, 0});
        break;
    case P::B3_2_6:
        for (int j = 0; j < 11; ++j)
            g.heading(g.body(0.5f), 250 - 14 * static_cast<float>(j), 40, {2, 1, 0}, false);
        break;

    // Family 4: bosses 4 and 10.
    case P::B4_1_1: // five- and four-bullet fans whose lanes interleave
        if (n % 2) {
            g.headings(g.body(0.5f), {225, 195, 165, 135}, 50, {3, 1, 0}, false);
        } else {
            g.headings(g.body(0.5f), {240, 210, 180, 150, 120}, 50, {3, 1, 0}, false);
        }
        break;
    case P::B4_1_2: // fast aimed triple
        g.aimedFan(g.at(0, 160), {-8, 0, 8}, 60, {3, 2, 0});
        break;
    case P::B4_1_3: // two curved fronts: the middle bullets (headings 220, 130) are the fastest
        for (float first : {250, 160}) {
            for (int j = 0; j <= 10; ++j)
                g.heading(g.at(0, 160), first - 5 * static_cast<float>(j), 60 - 5 * std::abs(j - 6),
                          {3, 3, 0});
        }
        break;
    case P::B4_1_4: // a seven-lane fan wobbling by 5 degrees
        for (int j = 0; j < 7; ++j) {
            g.heading(g.body(0.5f), 180 + 15 * static_cast<float>(j - 3) + 5 * static_cast<float>(n % 3 - 1),
                      45, {3, 1, 0}, false);
        }
        break;
    case P::B4_2_1:
        g.ring(g.body(0.5f), 24, 0, 35, {3, 4, 0});
        break;
    case P::B4_2_2: // aimed shots from the body guns and a short fan from the middle
        for (float dx : {-93, 93})
            g.aimed(g.at(dx, 95), 0, 55, {2, 3, 0});
        g.headings(g.body(0.5f), {200, 180, 160}, 45, {2, 1, 0}, false);
        break;
    case P::B4_2_3:
        g.aimedFan(g.at(0, 160), {-40, -30, -20, -10, 0, 10, 20, 30, 40}, 40, {0, 1, 2});
        break;
    case P::B4_2_4: // the interleaving fans of B4_1_1 from two guns
        for (float dx : {-80, 80}) {
            if (n % 2) {
                g.headings(g.at(dx, 120), {210, 180, 150}, 50, {3, 1, 0}, false);
            } else {
                g.headings(g.at(dx, 120), {225, 195, 165, 135}, 50, {3, 1, 0}, false);
            }
        }
        break;

    // Family 5: boss 5.
    case P::B5_1_1:
        g.headings(g.body(0.5f), {240, 220, 200, 180, 160, 140, 120}, 45, {3, 2, 0});
        g.aimed(g.body(0.5f), 0, 60, {3, 4, 0});
        break;
    case P::B5_1_2:
        for (float dx : {-40, 40})
            g.aimedFan(g.at(dx, 110), {-20, -10, 0, 10, 20}, 50, {3, 3, 0});
        break;
    case P::B5_1_3: // a five-lane fan turning 6 degrees a run
        for (int j = 0; j < 5; ++j)
            g.heading(g.body(0.5f), 180 + 6 * fn + 20 * static_cast<float>(j - 2), 50, {3, 2, 0});
        break;
    case P::B5_2_1:
        for (Vec2 gun : {g.at(-176, 83), g.at(-114, 92)})
            g.aimedFan(gun, {-10, -5, 0, 5, 10}, 30, {0, 0, 0});
        break;
    case P::B5_2_2:
        for (Vec2 gun : {g.at(176, 83), g.at(114, 92)})
            g.aimedFan(gun, {-10, -5, 0, 5, 10}, 30, {0, 0, 0});
        break;
    case P::B5_2_3: // a ring of ten turning 9 degrees a run
        g.ring(g.body(0.5f), 10, 9 * fn, 35, {3, 2, 0});
        break;

    // Family 6: bosses 6 and 12.
    case P::B6_1_1:
        g.headings(g.body(0.5f), {10, 20, 30, 40, -10, -20, -30, -40}, 50, {5, 1, 0});
        break;
    case P::B6_1_2:
    case P::B6_2_1: {
        const float dx = pattern == P::B6_1_2 ? 50 : 180, dy = pattern == P::B6_1_2 ? 145 : 115;
        for (float k : {200, 190, 180, 170, 160}) {
            g.heading(g.at(-dx, dy), k, 50, {5, 1, 0});
            g.heading(g.at(dx, dy), k, 50, {5, 1, 0});
        }
        break;
    }
    case P::B6_1_3:
        g.aimedFan(g.body(0.5f), {-20, -10, 0, 10, 20}, 45, {0, 1, 2});
        break;
    case P::B6_1_4: // a three-armed spiral
        g.ring(g.body(0.5f), 3, 17 * fn, 35, {5, 1, 0});
        break;
    case P::B6_1_5: // two streams sweeping across each other
        g.heading(g.at(-50, 145), 180 + 5 * (fn - 10), 50, {5, 1, 0});
        g.heading(g.at(50, 145), 180 - 5 * (fn - 10), 50, {5, 1, 0});
        break;
    case P::B6_2_4: // a four-armed spiral and straight streams from the wings
        g.ring(g.body(0.5f), 4, 13 * fn, 40, {5, 1, 0});
        for (float dx : {-180, 180})
            g.heading(g.at(dx, 115), 180, 40, {5, 1, 0});
        break;
    case P::Count:
        break;
    }
    return shots;
}
