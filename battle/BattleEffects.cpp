/*
 * Builds short-lived sprites, particle systems and actions that decorate shots, hits and
 * explosions. Callers pass the parent node, and most functions quietly do nothing when it is null.
 * Looks that may be triggered repeatedly carry an action tag, by which a new trigger either
 * restarts the running action or is ignored until it ends. One-off looks end by removing
 * themselves, while the muzzle and hit glows are hidden and used again. Random turns, offsets and
 * particle seeds draw on one shared generator, so the order of calls after reseed() decides what
 * each look gets.
 */
#include "battle/BattleEffects.h"

#include <algorithm>
#include <random> // std::minstd_rand: the looks' own generator

#include "app/Flashes.h"
#include "battle/BattleEnv.h"
#include "battle/EnemyPlane.h"
#include "engine/actions/Animate.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/assets/Animation.h"
#include "engine/audio/VoiceLimiter.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace battle::fx {

namespace {

// Additive over a premultiplied picture: the glow adds its light, scaled by its opacity.
constexpr BlendFunc kAdd{blend::one, blend::one};

// Action tags of the looks (the rules' own tags are 400 and 2000).
constexpr int kMuzzleTag = 2101, kHitFlashTag = 2102, kJoltTag = 2103;

std::minstd_rand& generator() {
    static std::minstd_rand g(1);
    return g;
}

} // namespace

// Seed 0 is mapped to 1, because a multiplicative generator cannot leave state zero.
void reseed(uint32_t seed) { generator().seed(seed ? seed : 1); }

float unit() {
    std::minstd_rand& g = generator();
    return static_cast<float>(g() - std::minstd_rand::min()) /
           static_cast<float>(std::minstd_rand::max() - std::minstd_rand::min() + 1);
}

float signedUnit() { return 2 * unit() - 1; }

// --- shots and hits ---

Sprite* makeMuzzleFlash(Node* parent, const char* frame, Vec2 at, float scale) {
    // The null returned here can be handed straight to flashMuzzle(), which ignores it.
    if (!parent) return nullptr;
    Sprite* flash = battle::makeSprite(frame);
    flash->setBlendFunc(kAdd);
    flash->setScale(scale);
    flash->setPosition(at);
    flash->setVisible(false);
    parent->addChild(flash, 3);
    return flash;
}

void flashMuzzle(Sprite* flash) {
    if (!flash) return;
    // A gun may fire again before the last fade ends; without this the old sequence's Hide would
    // cut the new flash short.
    flash->stopActionByTag(kMuzzleTag);
    flash->setVisible(true);
    flash->setOpacity(255);
    // The cast truncates to whole quarter turns: a draw of 0.6 gives 2.4, then 2, so 180 degrees.
    flash->setRotation(static_cast<float>(static_cast<int>(unit() * 4) * 90)); // a star seen from four sides
    Action* fade = flash->runAction(Sequence::create(FadeTo::create(0.07f, 0), Hide::create()));
    fade->setTag(kMuzzleTag);
}

void enemyHitFlash(EnemyPlane* enemy) {
    Sprite* body = enemy->m_pSprite;
    if (!body) return;
    // This comes before the glow's rest test, so a hit that gives no new flash can still jolt the
    // bar.
    if (enemy->m_pLifeFrame && enemy->m_pLifeFrame->isVisible()) {
        const Size size = body->getContentSize();
        joltBar(enemy->m_pLifeFrame, Vec2(0.5f * size.width, -0.1f * size.height));
    }
    // A reference to the enemy's own field: the glow made on the first hit is stored there and
    // reused. If creation fails the field stays null and the next hit tries again.
    Sprite*& glow = enemy->m_pHitGlow;
    if (glow && glow->getActionByTag(kHitFlashTag)) return; // one flash at a time, then a rest
    if (!glow) {
        glow = Sprite::createWithSpriteFrame(body->displayFrame());
        if (!glow) return;
        glow->setBlendFunc(kAdd);
        body->addChild(glow, 2);
    } else {
        glow->setDisplayFrame(body->displayFrame()); // the body's look of this moment
    }
    const Size size = body->getContentSize();
    glow->setPosition(size.width / 2, size.height / 2);
    glow->setFlipX(body->isFlipX());
    glow->setVisible(true);
    glow->setOpacity(app::flashPeak(210));
    const float fade = app::flashSeconds(0.08f, 0.08f);
    Action* flash =
        glow->runAction(Sequence::create(FadeTo::create(fade, 0), Hide::create(), DelayTime::create(0.17f)));
    // The tag covers the whole sequence, including the 0.17 s delay after Hide, and that is what
    // enforces the rest. With a fade of 0.08 s the next flash can start after 0.25 s.
    flash->setTag(kHitFlashTag);
}

// Every place is computed from `home`, not from the bar's present position, so repeated jolts
// cannot make it drift. The sequence takes three frames of 1/30 s plus 0.2 s, about 0.3 s in all.
void joltBar(Node* bar, Vec2 home) {
    if (!bar || bar->getActionByTag(kJoltTag) || app::fewerFlashes()) return;
    const float d = getX(3), frame = 1.0f / 30;
    // Three quick places and home again, then a rest: a bar under steady fire jolts three
    // times a second, not without pause.
    Action* jolt = bar->runAction(Sequence::create(
        Place::create(home + Vec2(d, getX(1))), DelayTime::create(frame), Place::create(home + Vec2(-d, 0)),
        DelayTime::create(frame), Place::create(home + Vec2(d / 2, 0)), DelayTime::create(frame), Place::create(home),
        DelayTime::create(0.2f)));
    jolt->setTag(kJoltTag);
}

void stopJolt(Node* bar) {
    if (bar) bar->stopActionByTag(kJoltTag);
}

void shieldRipple(Node* group, Vec2 at) {
    if (!group) return;
    for (int i = 0; i < 2; ++i) {
        Sprite* ring = battle::makeSprite("BattleScene/shield_ripple.png");
        ring->setBlendFunc(kAdd);
        ring->setScale(fScaleN * 0.45f);
        ring->setPosition(at);
        ring->setOpacity(app::flashPeak(230));
        group->addChild(ring, 11);
        const float delay = 0.08f * static_cast<float>(i);
        // The second ring waits 0.08 s and would otherwise sit at its starting size until its
        // Show.
        if (delay > 0) ring->setVisible(false);
        ring->runAction(Sequence::create(DelayTime::create(delay), Show::create(),
                                         Spawn::create(ScaleTo::create(0.35f, fScaleN * 1.15f), FadeTo::create(0.35f, 0)),
                                         RemoveSelf::create()));
    }
}

// --- sounds ---

void playHitTick() {
    static constexpr VoiceLimit kHitTick{3, 0.09f, 0.045f, 0.06f};
    playLimitedEffectSound("sound/hit.ogg", kHitTick);
}

// --- explosions ---

ParticleSystem* burst(Node* parent, const char* plist, Vec2 at, float scale, int z) {
    if (!parent) return nullptr;
    ParticleSystem* p = ParticleSystem::create(plist);
    if (!p) return nullptr;
    // unit() can return 0, so the + 1 keeps the seed from being zero.
    p->setRandomSeed(static_cast<uint32_t>(unit() * 2147483647.0f) + 1);
    // Multiplies the scale the system already has after loading instead of replacing it.
    p->setScale(p->getScale() * scale);
    p->setPosition(at);
    p->setAutoRemoveOnFinish(true);
    parent->addChild(p, z);
    return p;
}

void explosionAfter(Node* batch, const char* frame, const char* animation, Vec2 at, float scale, float delay, int z) {
    if (!batch) return;
    Sprite* blast = battle::makeSprite(frame);
    CommonUtiles::setAdjustScale(blast);
    blast->setScale(blast->getScale() * scale);
    blast->setRotation(static_cast<float>(static_cast<int>(unit() * 4) * 90));
    blast->setPosition(at);
    batch->addChild(blast, z);
    // The blast is already in the batch by now, so a missing animation has to take it out again or
    // a still frame would remain.
    Animate* play = Animate::create(AnimationCache::getInstance().animationByName(animation));
    if (!play) {
        blast->removeFromParent();
        return;
    }
    if (delay > 0) {
        // Hidden while it waits; the animation follows Show in the sequence, so it plays from its
        // first frame.
        blast->setVisible(false);
        blast->runAction(Sequence::create(DelayTime::create(delay), Show::create(), play, RemoveSelf::create()));
    } else {
        blast->runAction(Sequence::create(play, RemoveSelf::create()));
    }
}

// Particles go under `scene` and the blast sprites under `batch`. Class 2 gets sparks at 1.3,
// debris at 1.0 and two blasts; class 3 gets debris at 1.25 and three blasts.
void enemyBreakUp(Node* scene, Node* batch, Vec2 at, Size box, int sizeClass) {
    burst(scene, "BattleScene/explosion_sparks.plist", at, fScaleN * (sizeClass >= 2 ? 1.3f : 1.0f), 21);
    if (sizeClass < 2) return;
    burst(scene, "BattleScene/explosion_debris.plist", at, fScaleN * (sizeClass == 3 ? 1.25f : 1.0f), 21);
    // The chain: smaller blasts over the body, one after another inside the main blast's time.
    const int count = sizeClass == 3 ? 3 : 2;
    for (int i = 0; i < count; ++i) {
        // Offsets reach at most 0.4 of the box to either side of the centre: with a width of 100,
        // a draw of 0.5 shifts the blast by 20. For class 3 the blasts start at 0.09, 0.19 and
        // 0.29 s.
        const Vec2 offset(0.4f * box.width * signedUnit(), 0.4f * box.height * signedUnit());
        explosionAfter(batch, "explosion1_0.png", "Explosion0", at + offset, 0.7f,
                       0.09f + 0.1f * static_cast<float>(i), 1);
    }
}

// Uses the same two particle definitions as a medium enemy at the same scales, but at z 41 instead
// of 21 and without chained blasts.
void playerBreakUp(Node* scene, Vec2 at) {
    burst(scene, "BattleScene/explosion_sparks.plist", at, fScaleN * 1.3f, 41);
    burst(scene, "BattleScene/explosion_debris.plist", at, fScaleN, 41);
}

} // namespace battle::fx
