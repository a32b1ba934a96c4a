#include "engine/scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <set>
#include <sys/stat.h> // a parsed definition is reused while its file is unchanged
#include <unordered_map>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "engine/assets/FileUtils.h"
#include "engine/assets/Plist.h"
#include "engine/assets/Texture2D.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {
constexpr float kRadiansPerDegree = 0.017453292519943295f;

uint32_t g_systemsCreated = 0; // seeds each new system differently, the same way every run

// Values of a definition; an absent key keeps the default of Definition.
class DefinitionReader {
public:
    explicit DefinitionReader(const Value& d) : m_d(d) {}
    float num(const std::string& key, float fallback) const { return m_d.has(key) ? m_d[key].asFloat() : fallback; }
    // A GL enumerant: read as an integer (a negative one is no enumerant and keeps the fallback).
    uint32_t glEnum(const std::string& key, uint32_t fallback) const {
        const int value = m_d.has(key) ? m_d[key].asInt() : -1;
        return value >= 0 ? static_cast<uint32_t>(value) : fallback;
    }
    Vec2 vec(const std::string& x, const std::string& y, Vec2 fallback) const {
        return {num(x, fallback.x), num(y, fallback.y)};
    }
    Color4F color(const std::string& prefix, Color4F fallback) const {
        return {num(prefix + "Red", fallback.r), num(prefix + "Green", fallback.g), num(prefix + "Blue", fallback.b),
                num(prefix + "Alpha", fallback.a)};
    }

private:
    const Value& m_d;
};

// More particles than any effect needs; a larger count in a file would allocate gigabytes.
constexpr int kMostParticles = 100000;

ParticleSystem::Definition readDefinition(const Value& d, const std::string& plistFile) {
    const DefinitionReader r(d);
    ParticleSystem::Definition def;
    const int maxParticles = d["maxParticles"].asInt();
    if (maxParticles > kMostParticles)
        log("particles %s: maxParticles %d is more than %d; using %d", plistFile.c_str(), maxParticles,
            kMostParticles, kMostParticles);
    def.maxParticles = static_cast<unsigned>(std::clamp(maxParticles, 0, kMostParticles));
    def.duration = r.num("duration", def.duration);
    def.angle = r.num("angle", def.angle);
    def.angleVariance = r.num("angleVariance", def.angleVariance);
    def.life = r.num("particleLifespan", def.life);
    def.lifeVariance = r.num("particleLifespanVariance", def.lifeVariance);
    def.startColor = r.color("startColor", def.startColor);
    def.startColorVariance = r.color("startColorVariance", def.startColorVariance);
    def.finishColor = r.color("finishColor", def.finishColor);
    def.finishColorVariance = r.color("finishColorVariance", def.finishColorVariance);
    def.startSize = r.num("startParticleSize", def.startSize);
    def.startSizeVariance = r.num("startParticleSizeVariance", def.startSizeVariance);
    def.finishSize = r.num("finishParticleSize", def.finishSize);
    def.finishSizeVariance = r.num("finishParticleSizeVariance", def.finishSizeVariance);
    def.rotationStart = r.num("rotationStart", def.rotationStart);
    def.rotationStartVariance = r.num("rotationStartVariance", def.rotationStartVariance);
    def.rotationEnd = r.num("rotationEnd", def.rotationEnd);
    def.rotationEndVariance = r.num("rotationEndVariance", def.rotationEndVariance);
    def.sourcePosition = r.vec("sourcePositionx", "sourcePositiony", def.sourcePosition);
    def.sourcePositionVariance = r.vec("sourcePositionVariancex", "sourcePositionVariancey", def.sourcePositionVariance);
    def.blend = BlendFunc{r.glEnum("blendFuncSource", def.blend.src), r.glEnum("blendFuncDestination", def.blend.dst)};
    def.mode = d["emitterType"].asInt() == 1 ? ParticleSystem::EmitterMode::Radius : ParticleSystem::EmitterMode::Gravity;
    def.gravity = r.vec("gravityx", "gravityy", def.gravity);
    def.speed = r.num("speed", def.speed);
    def.speedVariance = r.num("speedVariance", def.speedVariance);
    def.radialAccel = r.num("radialAcceleration", def.radialAccel);
    def.radialAccelVariance = r.num("radialAccelVariance", def.radialAccelVariance);
    def.tangentialAccel = r.num("tangentialAcceleration", def.tangentialAccel);
    def.tangentialAccelVariance = r.num("tangentialAccelVariance", def.tangentialAccelVariance);
    def.rotationIsDir = d["rotationIsDir"].asBool();
    def.maxRadius = r.num("maxRadius", def.maxRadius);
    def.maxRadiusVariance = r.num("maxRadiusVariance", def.maxRadiusVariance);
    def.minRadius = r.num("minRadius", def.minRadius);
    def.rotatePerSecond = r.num("rotatePerSecond", def.rotatePerSecond);
    def.rotatePerSecondVariance = r.num("rotatePerSecondVariance", def.rotatePerSecondVariance);
    if (d.has("emissionRate")) def.emissionRate = d["emissionRate"].asFloat();
    else if (def.life > 0) def.emissionRate = static_cast<float>(def.maxParticles) / def.life;
    return def;
}

// Logs the unsupported embedded texture once per definition file, not once per system made
// from it.
void logEmbeddedTextureOnce(const std::string& plistFile) {
    static std::mutex mutex;
    static std::set<std::string> logged;
    std::lock_guard<std::mutex> lock(mutex);
    if (logged.insert(plistFile).second) {
        log("particles %s: embedded texture data is not supported; drawn without a texture", plistFile.c_str());
    }
}

// The renderer takes premultiplied colours, so a definition's straight-alpha source factor
// becomes ONE (otherwise alpha would count twice).
BlendFunc premultipliedBlend(BlendFunc f) {
    if (f.src == blend::srcAlpha) f.src = blend::one;
    return f;
}

uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// std::clamp(v, 0, 1) (a NaN stays one), in a form the compiler turns into two instructions.
inline float unit(float v) { return std::min(std::max(v, 0.0f), 1.0f); }

inline Color4F clampColor(Color4F c) { return {unit(c.r), unit(c.g), unit(c.b), unit(c.a)}; }

// c + delta * dt, clamped to 0..1 channel by channel.
inline void stepColor(Color4F& c, const Color4F& delta, float dt) {
#if defined(__SSE__)
    // The four channels at once, with the same products, sums and clamps: max(0, v) is v when v
    // is not below 0 (a NaN, a -0 too) and min(1, v) is v when 1 is not below it, as in unit().
    static_assert(sizeof(Color4F) == 4 * sizeof(float));
    const __m128 v = _mm_add_ps(_mm_loadu_ps(&c.r), _mm_mul_ps(_mm_loadu_ps(&delta.r), _mm_set1_ps(dt)));
    _mm_storeu_ps(&c.r, _mm_min_ps(_mm_set1_ps(1.0f), _mm_max_ps(_mm_setzero_ps(), v)));
#else
    c = clampColor({c.r + delta.r * dt, c.g + delta.g * dt, c.b + delta.b * dt, c.a + delta.a * dt});
#endif
}
} // namespace

// --- creation ---

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    // Games create the same effect many times a second: a file is parsed once and its
    // definition kept while the file stays as it was (same path, size and time).
    struct Cached {
        struct stat st {};
        Value root;
    };
    static std::unordered_map<std::string, Cached> cache;
    const std::string fullPath = FileUtils::getInstance().fullPathForFilename(plistFile);
    struct stat st {};
    const bool exists = !fullPath.empty() && ::stat(fullPath.c_str(), &st) == 0;
    Value root;
    auto it = exists ? cache.find(fullPath) : cache.end();
    if (it != cache.end() && it->second.st.st_size == st.st_size && it->second.st.st_mtim.tv_sec == st.st_mtim.tv_sec &&
        it->second.st.st_mtim.tv_nsec == st.st_mtim.tv_nsec) {
        root = it->second.root;
    } else {
        root = loadPlistFile(plistFile); // logs its own failures
        if (exists && !root.isNull()) cache[fullPath] = Cached{st, root};
    }
    if (!root.isNull() && root.type() != Value::Type::Map) {
        log("particles %s: the list is not a dictionary", plistFile.c_str());
        root = Value();
    }
    if (root.isNull()) { // an empty system that emits nothing
        ParticleSystem* system = createWithDefinition(Definition());
        system->m_active = false;
        return system;
    }
    ParticleSystem* system = createWithDefinition(readDefinition(root, plistFile));
    std::string textureName = root["textureFileName"].asString();
    if (!textureName.empty()) {
        std::string path = FileUtils::directoryOf(plistFile) + textureName;
        Texture2D* texture = TextureCache::getInstance().addImage(path);
        if (!texture) log("particles %s: texture %s is missing", plistFile.c_str(), path.c_str());
        system->setTexture(texture);
    } else if (!root["textureImageData"].asString().empty()) {
        logEmbeddedTextureOnce(plistFile);
    }
    return system;
}

ParticleSystem* ParticleSystem::createWithDefinition(const Definition& definition) {
    return createNode<ParticleSystem>(definition);
}

ParticleSystem::ParticleSystem(const Definition& definition) : m_def(definition) {
    m_anchorPoint = Vec2(0.5f, 0.5f);
    m_particles.reserve(m_def.maxParticles);
    setRandomSeed(++g_systemsCreated * 2654435761u);
}

ParticleSystem::~ParticleSystem() {
    if (m_texture) m_texture->release();
}

void ParticleSystem::setRandomSeed(uint32_t seed) { m_random.seed(seed % 2147483646u + 1); }

// Inlined: an emitted particle takes nineteen.
[[gnu::always_inline]] inline float ParticleSystem::random11() {
    // minstd_rand yields 1 .. 2147483646; mapped by hand because the standard distributions
    // differ between library implementations.
    double unit = static_cast<double>(m_random() - 1) / 2147483645.0;
    return static_cast<float>(unit * 2.0 - 1.0);
}

// --- state ---

void ParticleSystem::onEnter() {
    Node::onEnter();
    wake(); // back on stage with the entry it had
    scheduleUpdate();
}

void ParticleSystem::stopSystem() {
    m_active = false;
    m_emitCounter = 0;
}

void ParticleSystem::resetSystem() {
    m_active = true;
    m_elapsed = 0;
    m_emitCounter = 0;
    m_particles.clear();
    wake();
}

void ParticleSystem::setAutoRemoveOnFinish(bool on) {
    m_autoRemoveOnFinish = on;
    if (on) wake();
}

void ParticleSystem::wake() {
    if (!m_idle) return;
    m_idle = false;
    Director::getInstance()->getScheduler().setUpdateIdle(this, false);
}

void ParticleSystem::setTotalParticles(unsigned n) {
    // The room grows as a vector of maxParticles particles resized to n would grow (the same
    // allocation); live particles beyond n are dropped.
    const size_t room = m_def.maxParticles;
    if (n > m_particles.capacity()) m_particles.reserve(std::max<size_t>(2 * room, n));
    if (m_particles.size() > n) m_particles.resize(n);
    m_def.maxParticles = n;
}

void ParticleSystem::setStartColor(Color4F c, Color4F variance) {
    m_def.startColor = c;
    m_def.startColorVariance = variance;
}

void ParticleSystem::setEndColor(Color4F c, Color4F variance) {
    m_def.finishColor = c;
    m_def.finishColorVariance = variance;
}

void ParticleSystem::setTexture(Texture2D* texture) {
    if (texture == m_texture) return;
    if (texture) texture->retain();
    if (m_texture) m_texture->release();
    m_texture = texture;
}

// --- simulation ---

Vec2 ParticleSystem::originInParticleSpace() const {
    switch (m_positionType) {
    case PositionType::Free: return convertToWorldSpace(Vec2());
    case PositionType::Relative: return nodeToParentTransform().apply(Vec2());
    case PositionType::Grouped: break;
    }
    return Vec2();
}

void ParticleSystem::emitParticle(Vec2 origin) {
    const Definition& d = m_def;
    Particle& p = m_particles.emplace_back(); // within the room: no allocation
    p.timeToLive = std::max(0.0f, d.life + d.lifeVariance * random11());
    p.pos = Vec2(d.sourcePosition.x + d.sourcePositionVariance.x * random11(),
                 d.sourcePosition.y + d.sourcePositionVariance.y * random11());
    p.origin = origin;

    auto vary = [this](const Color4F& c, const Color4F& v) {
        return clampColor({c.r + v.r * random11(), c.g + v.g * random11(), c.b + v.b * random11(),
                           c.a + v.a * random11()});
    };
    Color4F start = vary(d.startColor, d.startColorVariance);
    Color4F end = vary(d.finishColor, d.finishColorVariance);
    p.color = start;
    float life = std::max(p.timeToLive, 1e-6f);
    p.deltaColor = {(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                    (end.a - start.a) / life};

    p.size = std::max(0.0f, d.startSize + d.startSizeVariance * random11());
    if (d.finishSize != kSizeEqualToStart) {
        float endSize = std::max(0.0f, d.finishSize + d.finishSizeVariance * random11());
        p.deltaSize = (endSize - p.size) / life;
    }
    p.rotation = d.rotationStart + d.rotationStartVariance * random11();
    float endRotation = d.rotationEnd + d.rotationEndVariance * random11();
    p.deltaRotation = (endRotation - p.rotation) / life;

    float angle = (d.angle + d.angleVariance * random11()) * kRadiansPerDegree;
    if (d.mode == EmitterMode::Gravity) {
        float speed = d.speed + d.speedVariance * random11();
        p.dir = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.radialAccel = d.radialAccel + d.radialAccelVariance * random11();
        p.tangentialAccel = d.tangentialAccel + d.tangentialAccelVariance * random11();
        if (d.rotationIsDir) p.rotation = -std::atan2(p.dir.y, p.dir.x) / kRadiansPerDegree;
    } else {
        p.radius = d.maxRadius + d.maxRadiusVariance * random11();
        p.deltaRadius = (d.minRadius - p.radius) / life;
        p.angle = angle;
        p.degreesPerSecond = (d.rotatePerSecond + d.rotatePerSecondVariance * random11()) * kRadiansPerDegree;
        p.centre = p.pos;
        p.pos = p.centre + Vec2(-std::cos(p.angle), -std::sin(p.angle)) * p.radius;
    }
}

void ParticleSystem::update(float dt) {
    if (m_active) {
        if (m_def.emissionRate > 0) {
            const float rate = 1.0f / m_def.emissionRate;
            if (m_particles.size() < m_def.maxParticles) m_emitCounter += dt;
            if (m_particles.size() < m_def.maxParticles && m_emitCounter >= rate) {
                const Vec2 origin = originInParticleSpace(); // the same for every particle of this step
                do {
                    emitParticle(origin);
                    m_emitCounter -= rate;
                } while (m_particles.size() < m_def.maxParticles && m_emitCounter >= rate);
            }
        }
        m_elapsed += dt;
        if (m_def.duration != kDurationInfinity && m_elapsed > m_def.duration) stopSystem();
    }

    // Loop invariants, read once (the particles' floats could alias them).
    const bool gravityMode = m_def.mode == EmitterMode::Gravity, rotationIsDir = m_def.rotationIsDir;
    const Vec2 gravity = m_def.gravity;
    // A particle without radial and tangential acceleration whose position is finite (so the
    // direction from the origin is finite too) adds zeros to the gravity: the sum is the gravity
    // itself unless a gravity component is -0 (which two +0 terms would turn into +0). Every
    // particle of a definition without them has none (0 plus 0 times a draw).
    const bool gravityAlone = !(gravity.x == 0 && std::signbit(gravity.x)) && !(gravity.y == 0 && std::signbit(gravity.y)) &&
                              m_def.radialAccel == 0 && m_def.radialAccelVariance == 0 &&
                              m_def.tangentialAccel == 0 && m_def.tangentialAccelVariance == 0;
    const Vec2 gravityStep = gravity * dt;
    size_t count = m_particles.size();
    for (size_t i = 0; i < count;) {
        Particle& p = m_particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            p = m_particles[--count]; // the last live particle takes the slot
            continue;
        }
        if (gravityMode) {
            if (gravityAlone && std::isfinite(std::fabs(p.pos.x) + std::fabs(p.pos.y))) { // else the full sum
                p.dir += gravityStep;
            } else {
                Vec2 radial;
                float length = p.pos.length();
                if (length > 0) radial = p.pos / length;
                Vec2 tangential(-radial.y, radial.x);
                Vec2 acceleration = radial * p.radialAccel + tangential * p.tangentialAccel + gravity;
                p.dir += acceleration * dt;
            }
            p.pos += p.dir * dt;
            if (rotationIsDir) p.rotation = -std::atan2(p.dir.y, p.dir.x) / kRadiansPerDegree;
            else p.rotation += p.deltaRotation * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            p.pos = p.centre + Vec2(-std::cos(p.angle), -std::sin(p.angle)) * p.radius;
            p.rotation += p.deltaRotation * dt;
        }
        stepColor(p.color, p.deltaColor, dt);
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        ++i;
    }
    m_particles.resize(count);

    if (!isFinished()) return;
    if (m_autoRemoveOnFinish) {
        unscheduleUpdate();
        removeFromParentAndCleanup(true); // the scheduler keeps this system alive until update returns
    } else if (!m_idle) {
        // Nothing to do until it is reset: a finished hit spark waits out its fade like this.
        m_idle = true;
        Director::getInstance()->getScheduler().setUpdateIdle(this, true);
    }
}

// --- drawing ---

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& world, uint8_t displayedOpacity) {
    if (m_particles.empty() || displayedOpacity == 0 || !world.isInvertible()) return; // scaled to nothing
    // Where the particles' space lies in this node's space now.
    AffineTransform fromParticleSpace;
    if (m_positionType == PositionType::Free) fromParticleSpace = world.inverse();
    else if (m_positionType == PositionType::Relative) fromParticleSpace = nodeToParentTransform().inverse();

    const BlendFunc blend = premultipliedBlend(m_def.blend);
    const float opacity = static_cast<float>(displayedOpacity) / 255.0f;
    // Texture corners with v = 0 at the top row: bottom-left, bottom-right, top-left, top-right.
    static constexpr float kU[4] = {0, 1, 0, 1}, kV[4] = {1, 1, 0, 0};
    static constexpr float kCornerX[4] = {-0.5f, 0.5f, -0.5f, 0.5f}, kCornerY[4] = {-0.5f, -0.5f, 0.5f, 0.5f};
    Vertex quad[4];
    for (const Particle& p : m_particles) {
        Vec2 centre = fromParticleSpace.apply(p.origin) + p.pos;
        float c = 1, s = 0;
        if (p.rotation != 0) {
            float radians = -p.rotation * kRadiansPerDegree; // clockwise positive, as for nodes
            c = std::cos(radians);
            s = std::sin(radians);
        }
        const float a = p.color.a * opacity;
        const uint8_t r = toByte(p.color.r * a), g = toByte(p.color.g * a), b = toByte(p.color.b * a),
                      alpha = toByte(a);
        for (int k = 0; k < 4; ++k) {
            float x = kCornerX[k] * p.size, y = kCornerY[k] * p.size;
            Vec2 corner = world.apply(centre + Vec2(x * c - y * s, x * s + y * c));
            quad[k] = Vertex{corner.x, corner.y, r, g, b, alpha, kU[k], kV[k]};
        }
        renderer.drawQuad(m_texture, blend, quad);
    }
}

} // namespace engine
