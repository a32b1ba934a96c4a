// The particle presets. Sizes are in design points; colours in 0..1; angles in degrees with 90
// pointing up; blend functions are GL enums (770/1 additive, 1/771 premultiplied over).
#include "Particles.h"

namespace assetgen {
namespace {

// Keys every definition carries, with neutral defaults that presets then override.
const ParticleValues& base() {
    static const ParticleValues values{
        {"maxParticles", "100"},          {"angle", "90"},
        {"angleVariance", "10"},          {"duration", "-1"},
        {"blendFuncSource", "770"},       {"blendFuncDestination", "1"},
        {"startColorRed", "1"},           {"startColorGreen", "1"},
        {"startColorBlue", "1"},          {"startColorAlpha", "1"},
        {"startColorVarianceRed", "0"},   {"startColorVarianceGreen", "0"},
        {"startColorVarianceBlue", "0"},  {"startColorVarianceAlpha", "0"},
        {"finishColorRed", "1"},          {"finishColorGreen", "1"},
        {"finishColorBlue", "1"},         {"finishColorAlpha", "0"},
        {"finishColorVarianceRed", "0"},  {"finishColorVarianceGreen", "0"},
        {"finishColorVarianceBlue", "0"}, {"finishColorVarianceAlpha", "0"},
        {"startParticleSize", "16"},      {"startParticleSizeVariance", "4"},
        {"finishParticleSize", "4"},      {"finishParticleSizeVariance", "0"},
        {"sourcePositionx", "0"},         {"sourcePositiony", "0"},
        {"sourcePositionVariancex", "0"}, {"sourcePositionVariancey", "0"},
        {"emitterType", "0"},             {"gravityx", "0"},
        {"gravityy", "0"},                {"speed", "60"},
        {"speedVariance", "10"},          {"radialAcceleration", "0"},
        {"radialAccelVariance", "0"},     {"tangentialAcceleration", "0"},
        {"tangentialAccelVariance", "0"}, {"particleLifespan", "0.5"},
        {"particleLifespanVariance", "0.1"}, {"rotationStart", "0"},
        {"rotationStartVariance", "0"},   {"rotationEnd", "0"},
        {"rotationEndVariance", "0"},     {"maxRadius", "0"},
        {"maxRadiusVariance", "0"},       {"minRadius", "0"},
        {"rotatePerSecond", "0"},         {"rotatePerSecondVariance", "0"},
        {"textureFileName", "particle_glow.png"},
    };
    return values;
}

ParticleValues with(std::initializer_list<std::pair<const std::string, std::string>> changes) {
    ParticleValues v = base();
    for (const auto& [key, value] : changes) v[key] = value;
    return v;
}

const std::map<std::string, ParticleValues>& presets() {
    static const std::map<std::string, ParticleValues> table{
        {"glow", with({})},
    };
    return table;
}

} // namespace

const ParticleValues* findParticlePreset(const std::string& name) {
    auto it = presets().find(name);
    return it == presets().end() ? nullptr : &it->second;
}

const std::initializer_list<const char*>& particleKeys() {
    static const std::initializer_list<const char*> keys{
        "maxParticles", "angle", "angleVariance", "duration", "blendFuncSource", "blendFuncDestination",
        "startColorRed", "startColorGreen", "startColorBlue", "startColorAlpha", "startColorVarianceRed",
        "startColorVarianceGreen", "startColorVarianceBlue", "startColorVarianceAlpha", "finishColorRed",
        "finishColorGreen", "finishColorBlue", "finishColorAlpha", "finishColorVarianceRed",
        "finishColorVarianceGreen", "finishColorVarianceBlue", "finishColorVarianceAlpha",
        "startParticleSize", "startParticleSizeVariance", "finishParticleSize", "finishParticleSizeVariance",
        "sourcePositionx", "sourcePositiony", "sourcePositionVariancex", "sourcePositionVariancey",
        "emitterType", "gravityx", "gravityy", "speed", "speedVariance", "radialAcceleration",
        "radialAccelVariance", "tangentialAcceleration", "tangentialAccelVariance", "particleLifespan",
        "particleLifespanVariance", "rotationStart", "rotationStartVariance", "rotationEnd",
        "rotationEndVariance", "maxRadius", "maxRadiusVariance", "minRadius", "rotatePerSecond",
        "rotatePerSecondVariance", "textureFileName"};
    return keys;
}

} // namespace assetgen
