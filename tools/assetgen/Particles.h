// Particle presets: named sets of particle-definition values. A manifest `particle` line picks a
// preset and overrides single keys with key=value words.
#pragma once
#include <map>
#include <string>

namespace assetgen {

using ParticleValues = std::map<std::string, std::string>; // key -> number or texture file name

// nullptr when no preset has that name.
const ParticleValues* findParticlePreset(const std::string& name);

// Every key a particle definition must carry (the engine reads all of them).
const std::initializer_list<const char*>& particleKeys();

} // namespace assetgen
