// The settings store's members as the store and its writer share them. Internal to engine/storage.
#pragma once
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/storage/SettingsStore.h"

namespace engine {

// Each member's value is immutable once stored and shared between the store and the snapshots
// handed to the writer, so a snapshot costs a copy of the member list, not of the values.
struct SettingsStore::Values {
    std::map<std::string, std::shared_ptr<const nlohmann::json>> members;
};

} // namespace engine
