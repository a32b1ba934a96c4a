/*
 * Captures and restores the in-memory state a battle depends on, and converts it to and from JSON.
 * Two tables tie JSON keys to the addresses of live globals, and capture, restore and validation
 * all walk them, so one row serves all three. A moment keeps its globals as JSON text, and the
 * level, plane and mode are read back from the text of the "created" moment, not from the live
 * globals.
 */
#include "bot/BattleStart.h"

#include <cstdlib> // seed48: lrand48's state is read and set through it
#include <cstring>
#include <nlohmann/json.hpp>

#include "app/GameGlobals.h"
#include "engine/core/Director.h"

namespace bot {
namespace {

// The game-state globals a battle's recording carries: first the flags that start the battle,
// then what is held in memory only or read by the state hash. A new flag of the battle's start
// is a new row here (its key is also what the replay sets it from).
struct IntGlobal {
    // Also the name stored in recordings: after a rename, older files would no longer set this
    // global. The accessors below look up some keys by the same spelling.
    const char* key;
    int* value;
};
struct BoolGlobal {
    const char* key;
    bool* value;
};
const IntGlobal kIntGlobals[] = {
    {"level", &g_iBossWorldLevel},   {"plane", &g_iPlayerType},     {"life", &g_iLife},
    {"plane_life", &g_iPlaneLife},   {"score", &g_iScore},          {"kills", &g_iKilledEnemyCount},
    {"diamonds", &g_iDiamonds},      {"shields", &g_iShields},      {"supports", &g_iSupports},
    {"scene_type", &g_iSceneType},   {"game_plays", &g_iGamePlayCount}, {"practice", &g_iPractice},
};
const BoolGlobal kBoolGlobals[] = {
    {"boss_rush", &g_bBossBattle},
    {"plane_preview", &bSelectPlaneScene},
};

// Step and random state share one flat object with the globals, so no table row may use the key
// "step" or "random".
nlohmann::json momentJson(const GameMoment& m) {
    nlohmann::json j = nlohmann::json::parse(m.globals, nullptr, false);
    if (!j.is_object()) j = nlohmann::json::object();
    j["step"] = m.step;
    j["random"] = {m.random[0], m.random[1], m.random[2]};
    return j;
}

// May fill part of `out` before it fails, so callers should pass a scratch object.
bool parseMoment(const nlohmann::json& j, GameMoment& out) {
    if (!j.is_object() || !j.contains("step") || !j["step"].is_number_unsigned()) return false;
    const nlohmann::json& random = j.value("random", nlohmann::json());
    if (!random.is_array() || random.size() != 3) return false;
    for (size_t i = 0; i < 3; ++i) {
        // Each of the three words is 16 bits wide: 65535 passes and 65536 is refused.
        if (!random[i].is_number_unsigned() || random[i].get<uint64_t>() > 0xffff) return false;
        out.random[i] = static_cast<unsigned short>(random[i].get<unsigned>());
    }
    // Rebuilt from the table rows alone, so unknown keys are dropped and what restore() later
    // reads has the right type and range.
    nlohmann::json globals = nlohmann::json::object();
    for (const IntGlobal& g : kIntGlobals) {
        const auto it = j.find(g.key);
        if (it == j.end()) continue; // a global a later build added keeps the value it has
        if (!it->is_number_integer() || it->get<long long>() < INT32_MIN || it->get<long long>() > INT32_MAX) return false;
        globals[g.key] = *it;
    }
    for (const BoolGlobal& g : kBoolGlobals) {
        const auto it = j.find(g.key);
        if (it == j.end()) continue;
        if (!it->is_boolean()) return false;
        globals[g.key] = *it;
    }
    out.step = j["step"].get<uint64_t>();
    out.globals = globals.dump();
    return true;
}

} // namespace

GameMoment GameMoment::now() {
    GameMoment m;
    m.step = engine::Director::getInstance()->getTotalSteps();
    unsigned short probe[3] = {0, 0, 0};
    // seed48 hands back the previous state only while installing a new one, so a dummy is put in
    // to read it. The real state goes straight back on the next line; without that the game would
    // continue from the dummy.
    std::memcpy(m.random, seed48(probe), sizeof m.random);
    seed48(m.random);
    nlohmann::json globals = nlohmann::json::object();
    for (const IntGlobal& g : kIntGlobals)
        globals[g.key] = *g.value;
    for (const BoolGlobal& g : kBoolGlobals)
        globals[g.key] = *g.value;
    m.globals = globals.dump();
    return m;
}

// Globals missing from the text keep their current values; the random state is set in every case.
void GameMoment::restore() const {
    const nlohmann::json globals = nlohmann::json::parse(this->globals, nullptr, false);
    for (const IntGlobal& g : kIntGlobals)
        if (globals.contains(g.key)) *g.value = globals[g.key].get<int>();
    for (const BoolGlobal& g : kBoolGlobals)
        if (globals.contains(g.key)) *g.value = globals[g.key].get<bool>();
    // A copy, because seed48 takes a non-const array and this method is const.
    unsigned short state[3] = {random[0], random[1], random[2]};
    seed48(state);
}

std::string BattleStart::json() const {
    return nlohmann::json{{"created", momentJson(created)}, {"entered", momentJson(entered)}}.dump();
}

bool BattleStart::parse(const std::string& text, BattleStart& out) {
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    // Parsed into a local so that `out` stays untouched on failure. The moments must also be in
    // order: created at 500 and entered at 501 passes, the reverse is refused.
    BattleStart start;
    if (!j.is_object() || !parseMoment(j.value("created", nlohmann::json()), start.created) ||
        !parseMoment(j.value("entered", nlohmann::json()), start.entered) || start.created.step > start.entered.step)
        return false;
    out = start;
    return true;
}

namespace {
// Falls back to an empty object because value() throws on anything else; the accessors then return
// their defaults.
nlohmann::json globalsOf(const GameMoment& m) {
    const nlohmann::json j = nlohmann::json::parse(m.globals, nullptr, false);
    return j.is_object() ? j : nlohmann::json::object();
}
} // namespace

int BattleStart::level() const {
    return globalsOf(created).value("level", 0);
}

int BattleStart::plane() const {
    return globalsOf(created).value("plane", 0);
}

int BattleStart::practice() const {
    return globalsOf(created).value("practice", 0);
}

std::string BattleStart::mode() const {
    // Practice wins over boss rush when both are set.
    if (practice()) return "practice";
    return globalsOf(created).value("boss_rush", false) ? "bossrush" : "normal";
}

} // namespace bot
