// The particle presets. Sizes are in design points; colours in 0..1; angles in degrees with 90
// pointing up; blend functions are GL enums (770/1 additive, 1/771 premultiplied over).
#include "Particles.h"

namespace assetgen {
namespace {

// Keys every definition carries, with neutral defaults that presets then override.
const ParticleValues& base() {
    // This set of keys has to match particleKeys(): both now hold the same 51 names. A key added
    // to only one of them would leave definitions without a listed key, or with one that the list
    // does not name. Values are kept as text and reach the property list in the same spelling, so
    // "0.5" stays "0.5".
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
    // The reference stays valid until the program exits, and the table is const, so with() has to
    // copy it before changing anything.
    return values;
}

// Makes a full definition from a short list of changes: a copy of base() with the given keys
// replaced. The hitSpark preset, for example, does not name "angle" and so keeps 90; its
// angleVariance of 180 then covers the whole circle around that direction.
ParticleValues with(std::initializer_list<std::pair<const std::string, std::string>> changes) {
    ParticleValues v = base();
    // Assignment through operator[] overwrites a default, and the last value wins if a key is
    // listed twice. It also inserts a key that base() does not have, so the spelling must match
    // exactly; otherwise the default stays in force beside a new, unrelated entry.
    for (const auto& [key, value] : changes) v[key] = value;
    return v;
}

// Built on the first call, which in turn builds base() through with(), so neither table depends on
// the order of static initialisation. Later calls return the same map, and nothing changes it
// afterwards.
const std::map<std::string, ParticleValues>& presets() {
    // What a preset leaves out comes from base(). None of the presets here sets the blend
    // functions, the alpha values, gravity or the emitter type, so all of them are additive, fade
    // from alpha 1 to 0 and have no gravity. Changing one of those defaults therefore changes
    // every preset at once. Presets without a duration keep -1 and run endlessly; the two sparks
    // set 0.1 and 0.15 and stop.
    static const std::map<std::string, ParticleValues> table{
        // Missile exhaust: a short orange flame trail left behind the moving emitter.
        {"missileTrail",
         with({{"maxParticles", "60"}, {"angle", "270"}, {"angleVariance", "15"}, {"speed", "40"},
               {"speedVariance", "15"}, {"particleLifespan", "0.35"}, {"particleLifespanVariance", "0.1"},
               {"startParticleSize", "18"}, {"startParticleSizeVariance", "4"}, {"finishParticleSize", "4"},
               {"startColorRed", "1"}, {"startColorGreen", "0.85"}, {"startColorBlue", "0.4"},
               {"finishColorRed", "1"}, {"finishColorGreen", "0.25"}, {"finishColorBlue", "0.05"},
               {"sourcePositionVariancex", "2"}, {"sourcePositionVariancey", "2"},
               {"textureFileName", "particle_fire.png"}})},
        // Plasma missile: a white-gold core with a hot amber tail.
        {"plasmaTrail",
         with({{"maxParticles", "60"}, {"angle", "270"}, {"angleVariance", "10"}, {"speed", "30"},
               {"speedVariance", "10"}, {"particleLifespan", "0.3"}, {"particleLifespanVariance", "0.08"},
               {"startParticleSize", "16"}, {"startParticleSizeVariance", "3"}, {"finishParticleSize", "2"},
               {"startColorRed", "1"}, {"startColorGreen", "1"}, {"startColorBlue", "0.75"},
               {"finishColorRed", "1"}, {"finishColorGreen", "0.55"}, {"finishColorBlue", "0.1"},
               {"textureFileName", "particle_fire.png"}})},
        // Hit spark: one short burst of yellow sparks in every direction.
        {"hitSpark",
         with({{"maxParticles", "16"}, {"duration", "0.1"}, {"angleVariance", "180"}, {"speed", "110"},
               {"speedVariance", "40"}, {"particleLifespan", "0.25"}, {"particleLifespanVariance", "0.08"},
               {"startParticleSize", "10"}, {"startParticleSizeVariance", "3"}, {"finishParticleSize", "2"},
               {"startColorRed", "1"}, {"startColorGreen", "0.95"}, {"startColorBlue", "0.6"},
               {"finishColorRed", "1"}, {"finishColorGreen", "0.45"}, {"finishColorBlue", "0.1"},
               {"textureFileName", "particle_spark.png"}})},
        // Beam hit: a larger white-gold flash with sparks.
        {"beamSpark",
         with({{"maxParticles", "28"}, {"duration", "0.15"}, {"angleVariance", "180"}, {"speed", "150"},
               {"speedVariance", "60"}, {"particleLifespan", "0.35"}, {"particleLifespanVariance", "0.1"},
               {"startParticleSize", "18"}, {"startParticleSizeVariance", "6"}, {"finishParticleSize", "3"},
               {"startColorRed", "1"}, {"startColorGreen", "1"}, {"startColorBlue", "0.85"},
               {"finishColorRed", "1"}, {"finishColorGreen", "0.6"}, {"finishColorBlue", "0.15"},
               {"textureFileName", "particle_spark.png"}})},
        // Endless golden glow rising from a bar top.
        {"barGlow",
         with({{"maxParticles", "40"}, {"angle", "90"}, {"angleVariance", "25"}, {"speed", "30"},
               {"speedVariance", "10"}, {"particleLifespan", "1.0"}, {"particleLifespanVariance", "0.3"},
               {"startParticleSize", "20"}, {"startParticleSizeVariance", "6"}, {"finishParticleSize", "6"},
               {"startColorRed", "1"}, {"startColorGreen", "0.85"}, {"startColorBlue", "0.4"},
               {"finishColorRed", "1"}, {"finishColorGreen", "0.6"}, {"finishColorBlue", "0.2"},
               {"sourcePositionVariancex", "18"}, {"sourcePositionVariancey", "3"},
               {"textureFileName", "particle_glow.png"}})},
        // Endless flame at the end of a filling bar.
        {"barFlame",
         with({{"maxParticles", "50"}, {"angle", "90"}, {"angleVariance", "12"}, {"speed", "55"},
               {"speedVariance", "15"}, {"particleLifespan", "0.45"}, {"particleLifespanVariance", "0.1"},
               {"startParticleSize", "22"}, {"startParticleSizeVariance", "5"}, {"finishParticleSize", "4"},
               {"startColorRed", "1"}, {"startColorGreen", "0.75"}, {"startColorBlue", "0.3"},
               {"finishColorRed", "0.9"}, {"finishColorGreen", "0.2"}, {"finishColorBlue", "0.05"},
               {"sourcePositionVariancex", "8"}, {"sourcePositionVariancey", "2"},
               {"textureFileName", "particle_glow.png"}})},
    };
    return table;
}

} // namespace

// The pointer leads into the static table, so the caller must not free it and may keep it for the
// whole run. It is shared and const: overrides from a manifest line belong in a copy of the
// values, not in the preset itself. Names are matched exactly, including case.
const ParticleValues* findParticlePreset(const std::string& name) {
    auto it = presets().find(name);
    // Returns the address of the stored map, not of a temporary; std::map does not move its
    // elements, so the address holds.
    return it == presets().end() ? nullptr : &it->second;
}

// Lists the names in the same order as base(), so the two can be compared side by side when a key
// is added or removed.
const std::initializer_list<const char*>& particleKeys() {
    // An initializer_list only refers to its backing array, and that array lives as long as the
    // list object it initialises. Being static keeps both alive, so the returned reference, and
    // copies of the list, stay usable after the call.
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
