// The main gun: one volley per tick, chosen by the aircraft type and its power level from five
// tables, one row per bullet (a laser row is four segments). Bullets fly on move actions and
// carry their damage in their node tag; a laser segment carries 100 + damage. The volley is
// fired into a WeaponHost (battle/PlayerWeapons.h): the battle, or the hangar's preview.
#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "battle/BattleEffects.h"
#include "battle/BattleEnv.h"
#include "battle/BossBattleScene.h"
#include "battle/MyPlane.h"
#include "battle/PlayerWeapons.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/StringFormat.h"

using namespace engine;

namespace {

// Aircraft types as bits of a row's mask.
constexpr unsigned T1 = 1u << 1, T2 = 1u << 2, T3 = 1u << 3, T4 = 1u << 4, T5 = 1u << 5, T6 = 1u << 6;

enum class Path {
    Straight2,  // move by (0, 2H) in 2 s
    Straight15, // move by (0, 2H) in 1.5 s
    Angled,     // rotation φ, move by (2H sin φ, 2H cos φ) in 2 s
};

// One bullet of a volley (or, for a laser, its four segments at y0 + 228 i).
struct BulletRow {
    unsigned types;
    const char* image;
    float dx, dy; // design units from the aircraft centre; dy is y0 for a laser
    int damage;   // added to the damage base Q
    Path flight = Path::Straight2;
    // Angled flights: φ = thetaK·θ + sweepK·a + phi0 (θ the type-6 wave, a the sweep angle).
    int thetaK = 0, sweepK = 0, phi0 = 0;
    bool mirrored = false;       // flipped on its X axis
    bool laser = false;          // four segments, tag 100 + damage
    float xScale = 1;            // multiplies the X scale after the adjust scale
    float scale = 1;             // multiplies both scales
    int halfWidths = 0;          // extra x offset in half on-screen widths of the sprite
    bool interleaveNext = false; // laser: lay its segments out alternating with the next row's
};

constexpr Path S2 = Path::Straight2, S15 = Path::Straight15, A = Path::Angled;

// Level 1.
constexpr BulletRow kLevel1[] = {
    {T1 | T4, "plane0_bullet0.png", -20, 40, 1},
    {T1 | T4, "plane0_bullet0.png", 17, 40, 1},
    {T3 | T4, "plane2_bullet.png", 0, 70, 1, S2, 0, 0, 0, false, true, 1.0f / 3},
    {T5, "plane4_bullet0.png", -35, 40, 2, S15},
    {T5, "plane4_bullet0.png", 32, 40, 2, S15, 0, 0, 0, true},
    {T6, "plane5_bullet0.png", 0, 0, 3, A, 1},
    {T6, "plane5_bullet0.png", 0, 0, 3, A, -1},
};

// Level 2.
constexpr BulletRow kLevel2[] = {
    {T1 | T4, "plane0_bullet1.png", -25, 40, 2},
    {T1 | T4, "plane0_bullet1.png", 22, 40, 2},
    {T3 | T4, "plane2_bullet.png", 0, 70, 2, S2, 0, 0, 0, false, true, 0.5f},
    {T5, "plane4_bullet0.png", -35, 40, 2, S15},
    {T5, "plane4_bullet0.png", 32, 40, 2, S15, 0, 0, 0, true},
    {T5, "plane4_bullet1.png", 0, 50, 2, S15},
    {T6, "plane5_bullet1.png", 0, 0, 4, A, 1},
    {T6, "plane5_bullet1.png", 0, 0, 4, A, -1},
};

// Level 3.
constexpr BulletRow kLevel3[] = {
    {T1 | T4, "plane0_bullet1.png", -32, 40, 2},
    {T1 | T4, "plane0_bullet1.png", 29, 40, 2},
    {T1 | T4, "plane0_bullet0.png", -14, 90, 1},
    {T1 | T4, "plane0_bullet0.png", 12, 90, 1},
    {T3 | T4, "plane2_bullet.png", 0, 70, 3, S2, 0, 0, 0, false, true, 0.75f},
    {T5, "plane4_bullet2.png", -45, 40, 2, S15},
    {T5, "plane4_bullet2.png", 45, 40, 2, S15, 0, 0, 0, true},
    {T5, "plane4_bullet1.png", 0, 50, 2, S15},
    {T5, "plane4_bullet0.png", -30, 60, 2, S15},
    {T5, "plane4_bullet0.png", 30, 60, 1, S15, 0, 0, 0, true},
    {T6, "plane5_bullet1.png", 0, 0, 3, A, 1},
    {T6, "plane5_bullet1.png", 0, 0, 3, A, -1},
    {T6, "plane5_bullet2.png", -35, 0, 2, A, -1, 0, 2},
    {T6, "plane5_bullet2.png", 35, 0, 2, A, 1, 0, -2},
};

// Level 4.
constexpr BulletRow kLevel4[] = {
    {T1 | T4, "plane0_bullet1.png", -19, 93, 2},
    {T1 | T4, "plane0_bullet1.png", 16, 93, 2},
    {T1 | T4, "plane0_bullet1.png", -37, 40, 2},
    {T1 | T4, "plane0_bullet1.png", 34, 40, 2},
    {T3 | T4, "plane2_bullet.png", 0, 93, 3, S2, 0, 0, 0, false, true, 1},
    {T5, "plane4_bullet2.png", -55, 40, 1, S15},
    {T5, "plane4_bullet2.png", 55, 40, 1, S15, 0, 0, 0, true},
    {T5, "plane4_bullet1.png", 0, 80, 2, S15},
    {T5, "plane4_bullet0.png", -40, 50, 2, S15},
    {T5, "plane4_bullet0.png", 40, 50, 2, S15, 0, 0, 0, true},
    {T5, "plane4_bullet3.png", -20, 60, 2, S15},
    {T5, "plane4_bullet3.png", 20, 60, 2, S15, 0, 0, 0, true},
    {T6, "plane5_bullet3.png", 0, 0, 3, A, 1},
    {T6, "plane5_bullet3.png", 0, 0, 3, A, -1},
    {T6, "plane5_bullet0.png", -45, 0, 3, A, -1, 0, 2},
    {T6, "plane5_bullet0.png", 45, 0, 3, A, 1, 0, -2},
    {T6, "plane5_bullet0.png", -25, 0, 3, A, 1, 0, -1},
    {T6, "plane5_bullet0.png", 25, 0, 3, A, -1, 0, 1},
};

// Level 5 (max mode).
constexpr BulletRow kLevel5[] = {
    {T3, "plane2_bullet.png", 0, 70, 1, S2, 0, 0, 0, false, true},
    {T3, "plane2_bullet.png", 0, 70, 2, S2, 0, 0, 0, false, true, 1, 0.5f, -1, true},
    {T3, "plane2_bullet.png", 0, 93, 2, S2, 0, 0, 0, false, true, 1, 0.5f, 1},
    {T1 | T4, "plane0_bullet2.png", 0, 70, 2, S2, 0, 0, 0, false, true},
    {T2, "plane1_bullet2.png", 0, 70, 2, S2, 0, 0, 0, false, true},
    {T1 | T4, "plane0_bullet1.png", -32, 40, 2, A, 0, -1},
    {T1 | T4, "plane0_bullet1.png", 29, 40, 2, A, 0, 1},
    {T5, "plane4_bullet4.png", -40, 40, 2, S15},
    {T5, "plane4_bullet4.png", 40, 40, 2, S15},
    {T5, "plane4_bullet4.png", 0, 55, 2, S15},
    {T5, "plane4_bullet5.png", -20, 70, 3, S15},
    {T5, "plane4_bullet5.png", 20, 70, 3, S15, 0, 0, 0, true},
    {T6, "plane5_bullet0.png", 0, 0, 3, A, 1},
    {T6, "plane5_bullet0.png", 0, 0, 3, A, -1},
    {T6, "plane5_bullet3.png", 0, 0, 3, A, 1, 0, 30},
    {T6, "plane5_bullet3.png", 0, 0, 3, A, -1, 0, -30},
    {T6, "plane5_bullet3.png", 0, 0, 3, A, 1, 0, -30},
    {T6, "plane5_bullet3.png", 0, 0, 2, A, -1, 0, 30},
    {T6, "plane5_bullet3.png", 0, 0, 3, A, 1, 0, 60},
    {T6, "plane5_bullet3.png", 0, 0, 2, A, -1, 0, -60},
    {T6, "plane5_bullet3.png", 0, 0, 3, A, 1, 0, -60},
    {T6, "plane5_bullet3.png", 0, 0, 2, A, -1, 0, 60},
    {T6, "plane5_bullet3.png", 0, 0, 3, A, 1, 0, 90},
    {T6, "plane5_bullet3.png", 0, 0, 3, A, -1, 0, -90},
    {T6, "plane5_bullet3.png", 0, 0, 3, A, 1, 0, -90},
    {T6, "plane5_bullet3.png", 0, 0, 3, A, -1, 0, 90},
};

constexpr std::array<std::span<const BulletRow>, 5> kLevels{kLevel1, kLevel2, kLevel3, kLevel4, kLevel5};

constexpr float kLaserSpacing = 228; // design units between laser segments

// Damage base from the gun upgrade: 0-1 → 0, 2-3 → 1, ..., 10 → 5; anything else 0.
int damageBase(int gunLevel) {
    return gunLevel >= 0 && gunLevel <= 10 ? gunLevel / 2 : 0;
}

} // namespace

void BossBattleScene::onTimerMainShooting(float) {
    if (m_bFreeze || m_bStateLock || m_bPlaneAbsent || !m_pMyPlane) return;
    battle::fireMainVolley(*this, {m_iMainShotCount, m_iWaveAngle, m_fSweepAngle, m_iSweepDir});
    returnToLevelFlight();
}

void BossBattleScene::launchMainBullet(Sprite* bullet, int planeType, const battle::Flight& flight) {
    bullet->runAction(EaseIn::create(MoveBy::create(flight.seconds, flight.by), 1.0f));
    m_pMyBulletBatch->addChild(bullet, planeType == 6 ? 0 : 1);
    addPlayerShot(m_arrMainBullets, bullet);
}

namespace battle {

void fireMainVolley(WeaponHost& host, MainGunState state) {
    const MyPlane* group = host.firingPlane();
    if (!group) return;
    const MainPlane* plane = group->m_pMainPlane;
    const int type = plane->m_iType;
    const int level = std::clamp(plane->m_iLevel, 1, 5);
    const float W = winSize.width, H = winSize.height;

    ++state.shotCount;
    if (state.shotCount % 5 == 1) playEffectSound("sound/bullet.ogg", false);
    const int q = damageBase(g_iLevel_Gun);

    if (type == 6) {
        const int phase = state.shotCount % 40;
        state.waveAngle += (phase >= 10 && phase <= 29) ? -1 : 1;
    }
    if (level == 5 && (type == 1 || type == 4)) {
        if (state.sweepAngle == 0)
            state.sweepDir = 1;
        else if (state.sweepAngle == 45)
            state.sweepDir = -1;
        state.sweepAngle += 5.0f * static_cast<float>(state.sweepDir);
    }

    const Vec2 origin = group->planeWorldPosition();
    const unsigned bit = 1u << type;
    auto addBullet = [&](const BulletRow& row, float dy) {
        Sprite* bullet = Sprite::createWithSpriteFrameName(row.image);
        CommonUtiles::setAdjustScale(bullet);
        bullet->setScaleX(bullet->getScaleX() * row.xScale * row.scale);
        bullet->setScaleY(bullet->getScaleY() * row.scale);
        bullet->setFlipX(row.mirrored);
        const float halfWidth = bullet->boundingBox().size.width * 0.5f;
        bullet->setPosition(origin.x + row.dx * W / 520 + static_cast<float>(row.halfWidths) * halfWidth,
                            origin.y + dy * H / 800);
        bullet->setTag(q + row.damage + (row.laser ? 100 : 0));
        Flight flight;
        if (row.flight == Path::Angled) {
            const float phi = static_cast<float>(row.thetaK * state.waveAngle + row.phi0) +
                              static_cast<float>(row.sweepK) * state.sweepAngle;
            const float radians = phi * 0.017453292f;
            bullet->setRotation(phi);
            flight.seconds = 2;
            flight.by = Vec2(2 * H * std::sin(radians), 2 * H * std::cos(radians));
        } else {
            flight.seconds = row.flight == Path::Straight15 ? 1.5f : 2.0f;
            flight.by = Vec2(0, 2 * H);
        }
        host.launchMainBullet(bullet, type, flight);
    };

    const std::span<const BulletRow> rows = kLevels[static_cast<size_t>(level - 1)];
    bool fired = false;
    for (size_t r = 0; r < rows.size(); ++r) {
        const BulletRow& row = rows[r];
        if (!(row.types & bit)) continue;
        fired = true;
        if (!row.laser) {
            addBullet(row, row.dy);
        } else if (row.interleaveNext && r + 1 < rows.size()) {
            const BulletRow& next = rows[++r];
            for (int i = 0; i < 4; ++i) {
                addBullet(row, row.dy + kLaserSpacing * static_cast<float>(i));
                addBullet(next, next.dy + kLaserSpacing * static_cast<float>(i));
            }
        } else {
            for (int i = 0; i < 4; ++i)
                addBullet(row, row.dy + kLaserSpacing * static_cast<float>(i));
        }
    }
    if (fired) fx::flashMuzzle(plane->m_pMuzzleFlash);
}

} // namespace battle

void BossBattleScene::returnToLevelFlight() {
    const MainPlane* plane = m_pMyPlane->m_pMainPlane;
    if (m_ptTouch == m_ptPrevTouch && m_iBankState != 0) {
        if (plane->m_iLevel <= 4 && !m_bMaxTransformed) {
            playPlaneAnimation("", format("MyPlane%d Stop Animation", plane->m_iType), true);
            m_iBankState = 0;
        } else if (plane->m_iLevel == 5 && m_bMaxTransformed) {
            playPlaneAnimation("", format("MyPlane%d Max Stop Animation", plane->m_iType), true);
            m_iBankState = 0;
        }
    }
    m_ptPrevTouch = m_ptTouch;
}
