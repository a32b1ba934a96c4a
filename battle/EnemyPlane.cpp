// EnemyPlane: the type tables (statistics, sprites, morphs, bullet images, item drops) and the
// bare node. Creation with the level's statistics, flight, fire and damage live in the other
// EnemyPlane*.cpp files.
#include "battle/EnemyPlane.h"

#include <algorithm>
#include <cstdlib> // lrand48

#include "app/GameGlobals.h"
#include "engine/base/StringFormat.h"

using engine::format;

namespace {

// getX(n) of the helpers truncated to an int, for a given screen width.
int designX(int n, float screenWidth) {
    // Dividing by 520 makes that width the reference at which n comes back unchanged; at 640, n =
    // 5 gives 6.15 and so 6.
    return static_cast<int>(static_cast<float>(n) * screenWidth / 520.0f);
}

} // namespace

// The type ranges are tested from the top and the last branch takes whatever is left: types 0 and
// 10, but also numbers without art such as 1 or 11. Where a formula grows with L - 1, its constant
// is the value at level 1.
EnemyStats EnemyPlane::classStats(int planeNo, int level, float screenWidth) {
    const int L = level;
    EnemyStats s;
    // 3 at level 1, 4 at level 2 and the cap of 5 from level 3 on, whatever the type.
    s.bulletPower = std::min(L + 2, 5);
    if (planeNo > 100) {
        s.sizeTag = 10;
        s.maxLife = 200 * (L - 1) + 1000;
        s.score = 500 * (L - 1) + 1000;
        // Integer division makes steps of four levels: 10 at levels 1 to 4, 15 at 5 to 8, 20 at 9
        // to 12. The fly speed steps together with it, the bullet speed every two levels.
        s.crashDamage = 5 * ((L - 1) / 4) + 10;
        s.flySpeed = designX((L - 1) / 4 + 12, screenWidth);
        s.bulletSpeed = designX((L - 1) / 2 + 6, screenWidth);
    } else if (planeNo >= 6 && planeNo <= 9) {
        s.sizeTag = 3;
        s.maxLife = 34 * (L - 1) + 50;
        s.score = 100;
        s.crashDamage = 5 * (L - 1) + 25;
        s.flySpeed = designX(L + 4, screenWidth);
        s.bulletSpeed = designX(L + 7, screenWidth);
    } else if (planeNo >= 3 && planeNo <= 5) {
        s.sizeTag = 2;
        s.maxLife = 24 * L - 4;
        s.score = 50;
        s.crashDamage = 5 * (L - 1) + 15;
        s.flySpeed = designX(L + 4, screenWidth);
        s.bulletSpeed = designX(L + 7, screenWidth);
    } else {
        s.sizeTag = 1;
        s.maxLife = 3 * L;
        s.score = 20;
        s.crashDamage = 5 * (L - 1) + 10;
        s.flySpeed = designX(L + 4, screenWidth);
        s.bulletSpeed = designX(L + 9, screenWidth);
    }
    return s;
}

EnemyLook EnemyPlane::lookFor(int planeNo, int level) {
    const int s = (level - 1) % 3;
    const std::string own = format("level%d_enemy_plane%d_0.png", s, planeNo);
    // Frame files count the sprite set from 0 but animations count it from 1, so at level 5 (s =
    // 1) morph 4 plays "Level2 Plane4 Transform". n is the callback number and may differ from the
    // type: type 8 uses morph 6 or 4.
    auto morph = [&](const std::string& frame, int n, std::string animation = {}) {
        if (animation.empty()) animation = format("Level%d Plane%d Transform", s + 1, n);
        return EnemyLook{frame, animation, false, n};
    };
    if (planeNo > 100) {
        return {format("boss%d_1_0.png", planeNo - 101), format("Boss%dAnimation1", planeNo - 100), true, 0};
    }
    switch (planeNo) {
    case 0:
        if (s == 2) return {"level2_enemy_plane0_0.png", "Level3 Plane0 Transform", true, 0};
        return {own, {}, false, 0};
    case 3:
        return morph(own, 3);
    case 4:
        // In the second set the type starts with type 3's picture but keeps morph 4, so its
        // animation and final frame still follow number 4.
        return morph(s == 1 ? "level1_enemy_plane3_0.png" : own, 4);
    case 5:
        if (s == 1) return morph("level1_enemy_plane3_0.png", 5);
        if (s == 2) return morph("level2_enemy_plane4_0.png", 5);
        return morph(own, 5);
    case 6:
        if (s == 2) return {"level2_enemy_plane7_0.png", {}, false, 0};
        return morph(own, 6);
    case 7:
        if (s == 1) return morph("level1_enemy_plane6_0.png", 6, "Level2 Plane6 Transform");
        return {own, {}, false, 0};
    case 8:
        if (s == 1) return morph("level1_enemy_plane6_0.png", 6, "Level2 Plane6 Transform");
        if (s == 2) return morph("level2_enemy_plane4_0.png", 4, "Level3 Plane4 Transform");
        return {own, {}, false, 0};
    case 9:
        return {format("level%d_enemy_plane7_0.png", s), {}, false, 0};
    case 10:
        if (s == 2) return {"level2_enemy_plane0_0.png", format("Level%d Plane0 Transform", s + 1), true, 0};
        return {own, {}, false, 0};
    default:
        return {};
    }
}

// Expects the set already reduced to 0..2, not a level. An unknown morph number gives an empty
// name.
std::string EnemyPlane::morphFinalFrame(int morph, int s) {
    switch (morph) {
    case 3:
        return format("level%d_enemy_plane3_%d.png", s, s == 1 ? 5 : 0);
    case 4:
        return s == 0 ? format("level%d_enemy_plane4_0.png", s)
                      : format(s == 1 ? "level%d_enemy_plane3_5.png" : "level%d_enemy_plane4_5.png", s);
    case 5:
        return s == 0 ? format("level%d_enemy_plane5_0.png", s)
                      : format(s == 1 ? "level%d_enemy_plane3_5.png" : "level%d_enemy_plane4_5.png", s);
    case 6:
        return format("level%d_enemy_plane6_5.png", s);
    default:
        return {};
    }
}

std::string EnemyPlane::bulletFrame(int family, int level) {
    const int s = (level - 1) % 3;
    // Levels 1 to 6 run twice through sets 0 to 2. From level 7 the set is raised by 6, so levels
    // 7, 8 and 9 use files 6, 7 and 8, and level 10 uses 6 again.
    return format("level%d_enemy_plane%d_bullet.png", level <= 6 ? s : s + 6, family);
}

bool EnemyPlane::drawPowerUpCascade(int level) {
    auto r = [](int n) { return static_cast<int>(lrand48() % n); };
    if (level < 3) return true;
    // A stage draws only when the one before it failed. Level 3 gives 1 - 0.2 * 0.5 * 0.7 = 0.93;
    // level 5 skips this stage, which leaves 1 - 0.5 * 0.7 = 0.65.
    if (level < 5 && r(5) != 0) return true;
    if (level < 9 && r(10) < 5) return true;
    return r(10) < 3;
}

int EnemyPlane::drawItemDrop(int planeNo, int level, int gunLevel) {
    const int L = level;
    auto r = [](int n) { return static_cast<int>(lrand48() % n); };
    if (planeNo >= 10 && planeNo <= 12) {
        // A weak gun gets its power-up without any draw; from gun level 3 the chance is one in n,
        // falling from 1/2 to 1/5 as the level rises.
        if (gunLevel < 3) return 1;
        const int n = L < 3 ? 2 : L < 5 ? 3 : L < 9 ? 4 : 5;
        return r(n) == 0 ? 1 : 0;
    }
    // One draw of 0..9 picks the kind of item, then a second test decides whether it drops. At
    // level 3 the values 0 to 5 yield a power-up with 0.6 * 0.93 = 0.558.
    const int c = r(10);
    if (c <= 5) return drawPowerUpCascade(L) ? 1 : 0;
    switch (c) {
    case 6:
        return r(5) == 0 ? 2 : 0;
    case 7:
        return r(5) == 0 ? 3 : 0;
    case 8:
        return L > 5 && r(10) == 0 ? 4 : 0;
    default: // 9
        // Above level 5 this is an extra life with 0.1 * 0.1 = 1 % overall; up to level 5 the same
        // draw is a certain power-up.
        if (L > 5) return r(10) == 0 ? 5 : 0;
        return 1;
    }
}

EnemyPlane* EnemyPlane::create() {
    return engine::createNode<EnemyPlane>();
}

EnemyPlane* EnemyPlane::create(int type, const std::string& frameName) {
    EnemyPlane* enemy = create();
    enemy->m_iPlaneNo = type;
    enemy->m_pSprite = engine::Sprite::createWithSpriteFrameName(frameName);
    enemy->addChild(enemy->m_pSprite);
    return enemy;
}

bool EnemyPlane::init() {
    if (!Sprite::init()) return false;
    m_fEntryDistance = winSize.height * 5 / 6;
    setPosition(0, 0);
    return true;
}

engine::Vec2 EnemyPlane::aircraftPosition() const {
    // Without a body sprite the node position alone has to serve.
    return m_pSprite ? getPosition() + m_pSprite->getPosition() : getPosition();
}
