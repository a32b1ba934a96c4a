// Particle systems read from particle property lists (the common key set: maxParticles, angle,
// speed, gravityx, startColorRed, ..., textureFileName) and simulated once per fixed step.
//
// Particles live in one of three spaces: Free (they stay in the world where they were emitted,
// so a moving emitter leaves a trail), Relative (they follow the emitter's parent but not the
// emitter's own moves) or Grouped (they move with the emitter). The random numbers come from
// the system's own generator, so particles never disturb the game's lrand48 sequence and a run
// with the same steps is reproducible.
//
// Depends on: Node (tree, timers), TextureCache, loadPlistFile, the Renderer interface.
#pragma once
#include <cstdint>
#include <random> // std::minstd_rand: each system's own generator
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

class ParticleSystem : public Node {
public:
    enum class PositionType { Free, Relative, Grouped };
    enum class EmitterMode { Gravity, Radius };
    static constexpr float kDurationInfinity = -1;
    static constexpr float kSizeEqualToStart = -1; // finishSize: same as the start size

    // Every value of a definition; units are points, seconds, degrees (angle 90 = up), colours
    // 0..1. Variances are the half-widths of uniform ranges around the value. Keys missing from
    // a list keep these defaults.
    struct Definition {
        unsigned maxParticles = 0;
        float duration = kDurationInfinity;
        float emissionRate = 0; // particles per second
        float angle = 0, angleVariance = 0;
        float life = 0, lifeVariance = 0;
        Color4F startColor{}, startColorVariance{0, 0, 0, 0};
        Color4F finishColor{}, finishColorVariance{0, 0, 0, 0};
        float startSize = 0, startSizeVariance = 0;
        float finishSize = kSizeEqualToStart, finishSizeVariance = 0;
        float rotationStart = 0, rotationStartVariance = 0;
        float rotationEnd = 0, rotationEndVariance = 0;
        Vec2 sourcePosition, sourcePositionVariance;
        BlendFunc blend = blend::additive;
        EmitterMode mode = EmitterMode::Gravity;
        // Gravity mode.
        Vec2 gravity;
        float speed = 0, speedVariance = 0;
        float radialAccel = 0, radialAccelVariance = 0;
        float tangentialAccel = 0, tangentialAccelVariance = 0;
        bool rotationIsDir = false;
        // Radius mode: particles circle the source, from maxRadius towards minRadius.
        float maxRadius = 0, maxRadiusVariance = 0, minRadius = 0;
        float rotatePerSecond = 0, rotatePerSecondVariance = 0;
    };

    // Reads a particle property list. A missing or malformed file gives an empty system that
    // emits nothing (one log line). The texture is looked up next to the list.
    static ParticleSystem* create(const std::string& plistFile);
    // A system from values (no texture until setTexture()).
    static ParticleSystem* createWithDefinition(const Definition& definition);
    explicit ParticleSystem(const Definition& definition);
    ~ParticleSystem() override;

    void onEnter() override;
    // Emits, then ages and moves every particle; removes the system when it is finished and
    // set to remove itself.
    void update(float dt) override;
    // One quad per live particle, centred on it, in the definition's blend mode.
    void draw(Renderer& renderer, const AffineTransform& world, uint8_t displayedOpacity) override;

    // --- state ---
    // Stops emitting; live particles finish their lives.
    void stopSystem();
    // Drops every particle and starts emitting again from the beginning of the duration.
    void resetSystem();
    bool isActive() const { return m_active; }
    // Not emitting and no particle left.
    bool isFinished() const { return !m_active && m_particles.empty(); }
    unsigned getParticleCount() const { return static_cast<unsigned>(m_particles.size()); }
    void setAutoRemoveOnFinish(bool on);
    bool isAutoRemoveOnFinish() const { return m_autoRemoveOnFinish; }
    void setPositionType(PositionType type) { m_positionType = type; }
    PositionType getPositionType() const { return m_positionType; }
    // Reseeds the system's generator (each system gets its own seed when it is created).
    void setRandomSeed(uint32_t seed);

    // --- definition ---
    const Definition& getDefinition() const { return m_def; }
    // The most particles alive at once; live particles beyond it are dropped.
    void setTotalParticles(unsigned n);
    unsigned getTotalParticles() const { return m_def.maxParticles; }
    void setDuration(float seconds) { m_def.duration = seconds; }
    void setEmissionRate(float perSecond) { m_def.emissionRate = perSecond; }
    void setLife(float seconds, float variance = 0) { m_def.life = seconds; m_def.lifeVariance = variance; }
    void setAngle(float degrees, float variance = 0) { m_def.angle = degrees; m_def.angleVariance = variance; }
    void setSpeed(float speed, float variance = 0) { m_def.speed = speed; m_def.speedVariance = variance; }
    void setGravity(Vec2 g) { m_def.gravity = g; }
    void setSourcePosition(Vec2 p) { m_def.sourcePosition = p; }
    void setPosVar(Vec2 v) { m_def.sourcePositionVariance = v; }
    void setStartColor(Color4F c, Color4F variance = {0, 0, 0, 0});
    void setEndColor(Color4F c, Color4F variance = {0, 0, 0, 0});
    void setStartSize(float size, float variance = 0) { m_def.startSize = size; m_def.startSizeVariance = variance; }
    void setEndSize(float size, float variance = 0) { m_def.finishSize = size; m_def.finishSizeVariance = variance; }
    // The blend function as a definition states it (GL enums, straight-alpha colours).
    void setBlendFunc(BlendFunc f) { m_def.blend = f; }
    BlendFunc getBlendFunc() const { return m_def.blend; }
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return m_texture; }
    void texturesUsed(std::vector<Texture2D*>& out) const override {
        if (m_texture) out.push_back(m_texture);
    }

private:
    struct Particle {
        Vec2 pos;    // relative to the emitter's origin, in its units
        Vec2 origin; // the emitter's origin at emission, in the space of the position type
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;
        float timeToLive = 0;
        // Gravity mode.
        Vec2 dir;
        float radialAccel = 0, tangentialAccel = 0;
        // Radius mode: the point circled, and where on the circle.
        Vec2 centre;
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
    };

    void emitParticle(Vec2 origin); // origin: originInParticleSpace()
    float random11(); // uniform in [-1, 1]
    // The emitter's origin in the space particles of the current position type are kept in.
    Vec2 originInParticleSpace() const;
    void wake(); // runs its update again after it went idle

    Definition m_def;
    Texture2D* m_texture = nullptr; // retained
    // The live particles, with room for maxParticles from the start: an emitted particle is
    // made in place, and nothing is made for the room before it is needed.
    std::vector<Particle> m_particles;
    bool m_active = true;
    bool m_autoRemoveOnFinish = false;
    bool m_idle = false; // finished: the scheduler skips its update until it is reset
    PositionType m_positionType = PositionType::Free;
    float m_elapsed = 0;     // seconds since the system started emitting
    float m_emitCounter = 0; // seconds of emission owed
    std::minstd_rand m_random;
};

} // namespace engine
