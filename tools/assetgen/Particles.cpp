// The particle presets. Sizes are in design points; colours in 0..1; angles in degrees with 90
// pointing up; blend functions are GL enums (770/1 additive, 1/771 premultiplied over).
#include "Particles.h"

namespace assetgen {
namespace {

// Keys every definition carries, with neutral defaults that presets then override.
const ParticleValues& base() {
    // Built on the first call and shared by reference afterwards, so callers copy it before
    // changing anything. The keys are the same set that particleKeys() lists, which is what makes
    // each preset complete; a key added or renamed here has to change there as well. Some presets
    // lean on these defaults without saying so: barGlow and missileTrail name no duration and stay
    // endless through "-1", and the presets that leave finishColorAlpha out fade to nothing
    // through its "0".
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

// Lays a preset's changes over a full copy of base(), so a preset spells out only what differs
// from the defaults. Names are not checked against base(): an exact match replaces the default,
// while an unknown key is added beside the others. That is how emissionRate, which has no default,
// gets into the presets that name it. A slip in spelling would therefore leave the default in
// force and add an extra key.
ParticleValues with(std::initializer_list<std::pair<const std::string, std::string>> changes) {
    // The copy is needed because base() hands out one const map that all the presets start from.
    ParticleValues v = base();
    // Later entries win, so a key listed twice keeps its last value. An entry that repeats the
    // default, such as blastDebris's angle of "90", changes nothing in the result but keeps that
    // preset's aim fixed if the default moves.
    for (const auto& [key, value] : changes) v[key] = value;
    return v;
}

// The table of finished presets, built once on the first lookup. As it and base() are both
// function-local statics, building it calls base() at a moment when that map is sure to be ready,
// whatever order the program's other static objects start in; as namespace-scope variables they
// would depend on their order in the file.
const std::map<std::string, ParticleValues>& presets() {
    // Angles spread to both sides of their centre: hitSpark keeps the default 90 with a variance
    // of 180, giving -90 to 270, a full circle, while missileTrail's 270 with 15 gives 255 to 285,
    // a narrow cone pointing down. The dark debris and smoke use 770/771, which covers what lies
    // behind by the particle's alpha; with the default additive 770/1 they could only brighten the
    // picture, and charcoal would hardly show. With 90 pointing up, a negative gravityy pulls down
    // and blastSmoke's positive one lifts.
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
        // An explosion's sparks: a fast white-gold spray that slows and reddens.
        {"blastSparks",
         with({{"emissionRate", "400"}, {"maxParticles", "26"}, {"duration", "0.08"}, {"angleVariance", "180"}, {"speed", "230"},
               {"speedVariance", "90"}, {"gravityy", "-160"}, {"particleLifespan", "0.45"},
               {"particleLifespanVariance", "0.15"}, {"startParticleSize", "9"}, {"startParticleSizeVariance", "3"},
               {"finishParticleSize", "2"}, {"startColorRed", "1"}, {"startColorGreen", "0.97"},
               {"startColorBlue", "0.75"}, {"finishColorRed", "1"}, {"finishColorGreen", "0.35"},
               {"finishColorBlue", "0.05"}, {"textureFileName", "particle_spark.png"}})},
        // Wreckage of a big enemy: dark chunks thrown out that fall and tumble, cooling from a glow.
        {"blastDebris",
         with({{"emissionRate", "300"}, {"maxParticles", "14"}, {"duration", "0.06"}, {"angle", "90"}, {"angleVariance", "80"},
               {"speed", "150"}, {"speedVariance", "60"}, {"gravityy", "-420"}, {"particleLifespan", "0.9"},
               {"particleLifespanVariance", "0.25"}, {"startParticleSize", "11"}, {"startParticleSizeVariance", "4"},
               {"finishParticleSize", "7"}, {"rotationEnd", "540"}, {"rotationEndVariance", "360"},
               {"blendFuncSource", "770"}, {"blendFuncDestination", "771"}, {"startColorRed", "1"},
               {"startColorGreen", "0.7"}, {"startColorBlue", "0.35"}, {"finishColorRed", "0.16"},
               {"finishColorGreen", "0.15"}, {"finishColorBlue", "0.17"}, {"finishColorAlpha", "0.6"},
               {"sourcePositionVariancex", "6"}, {"sourcePositionVariancey", "6"},
               {"textureFileName", "particle_debris.png"}})},
        // The smoke a boss's last blast leaves: big charcoal puffs that rise and thin out.
        {"blastSmoke",
         with({{"emissionRate", "150"}, {"maxParticles", "12"}, {"duration", "0.1"}, {"angleVariance", "180"}, {"speed", "45"},
               {"speedVariance", "20"}, {"gravityy", "30"}, {"particleLifespan", "1.3"},
               {"particleLifespanVariance", "0.3"}, {"startParticleSize", "40"}, {"startParticleSizeVariance", "10"},
               {"finishParticleSize", "90"}, {"blendFuncSource", "770"}, {"blendFuncDestination", "771"},
               {"startColorRed", "0.35"}, {"startColorGreen", "0.28"}, {"startColorBlue", "0.25"},
               {"startColorAlpha", "0.7"}, {"finishColorRed", "0.25"}, {"finishColorGreen", "0.26"},
               {"finishColorBlue", "0.3"}, {"sourcePositionVariancex", "20"}, {"sourcePositionVariancey", "20"},
               {"textureFileName", "particle_smoke.png"}})},
        // A breaking boss: burning pieces falling away from its body for three seconds.
        {"bossWreckage",
         with({{"emissionRate", "26"}, {"maxParticles", "30"}, {"duration", "2.7"}, {"angle", "270"}, {"angleVariance", "70"},
               {"speed", "60"}, {"speedVariance", "40"}, {"gravityy", "-260"}, {"particleLifespan", "1.1"},
               {"particleLifespanVariance", "0.3"}, {"startParticleSize", "12"}, {"startParticleSizeVariance", "5"},
               {"finishParticleSize", "6"}, {"rotationEnd", "480"}, {"rotationEndVariance", "300"},
               {"blendFuncSource", "770"}, {"blendFuncDestination", "771"}, {"startColorRed", "1"},
               {"startColorGreen", "0.6"}, {"startColorBlue", "0.25"}, {"finishColorRed", "0.15"},
               {"finishColorGreen", "0.14"}, {"finishColorBlue", "0.16"}, {"finishColorAlpha", "0.5"},
               {"sourcePositionVariancex", "60"}, {"sourcePositionVariancey", "40"},
               {"textureFileName", "particle_debris.png"}})},
        // A boss's last blast: wreckage flung over the whole screen.
        {"bossDebris",
         with({{"emissionRate", "600"}, {"maxParticles", "40"}, {"duration", "0.08"}, {"angleVariance", "180"}, {"speed", "330"},
               {"speedVariance", "140"}, {"gravityy", "-300"}, {"particleLifespan", "1.4"},
               {"particleLifespanVariance", "0.4"}, {"startParticleSize", "16"}, {"startParticleSizeVariance", "7"},
               {"finishParticleSize", "9"}, {"rotationEnd", "720"}, {"rotationEndVariance", "360"},
               {"blendFuncSource", "770"}, {"blendFuncDestination", "771"}, {"startColorRed", "1"},
               {"startColorGreen", "0.75"}, {"startColorBlue", "0.4"}, {"finishColorRed", "0.18"},
               {"finishColorGreen", "0.16"}, {"finishColorBlue", "0.18"}, {"finishColorAlpha", "0.4"},
               {"sourcePositionVariancex", "30"}, {"sourcePositionVariancey", "30"},
               {"textureFileName", "particle_debris.png"}})},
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
    // The short bursts that set emissionRate pair it with duration and maxParticles, so the three
    // need changing together. Taken per second, blastSparks gives 400 * 0.08 = 32 against a cap of
    // 26, and bossDebris 600 * 0.08 = 48 against 40, so the cap decides the count. bossWreckage
    // runs longer and is bound by lifespan instead: 26 * 1.1 is about 29 alive at once, just under
    // its cap of 30.
    return table;
}

} // namespace

// The pointer leads into the static table, so it stays valid for the rest of the program and the
// caller must not free it. The values behind it are shared and const: to override single keys for
// one definition, copy the map first, or the change could not be made without touching the preset
// itself.
const ParticleValues* findParticlePreset(const std::string& name) {
    // Names match exactly, including case. find() leaves the table as it is, where a lookup that
    // inserts would turn an unknown name into an empty definition, and the const table does not
    // allow one anyway.
    auto it = presets().find(name);
    // The end iterator must not be dereferenced, so it is turned into nullptr before the address
    // of the value is taken.
    return it == presets().end() ? nullptr : &it->second;
}

// The names that base() gives defaults for, in the order they are written there rather than the
// sorted order of the map. emissionRate is left out because only some presets carry it: a check
// that demands each of these keys would otherwise turn down missileTrail, hitSpark and the other
// presets without it.
const std::initializer_list<const char*>& particleKeys() {
    // An initializer_list only refers to an array and does not own it. Being static, the list
    // keeps that array alive as long as itself, so the returned reference and the pointers read
    // through it stay good. A local list would leave the caller with both dangling.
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
