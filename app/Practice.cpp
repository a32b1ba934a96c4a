// The practice session: the state copied at its start and put back at its end.
#include "app/Practice.h"

#include <optional>
#include <utility>
#include <vector>

#include "app/GameGlobals.h"
#include "app/GlobalsSnapshot.h"
#include "app/Options.h"
#include "engine/storage/SettingsStore.h"

namespace app {
namespace {

constexpr int kLevels = 12;

struct Session {
    GlobalsSnapshot before; // the globals as the practice found them
    int level = 0;
    int kind = kNoPractice;
};

std::optional<Session> s_session;
int s_iSessions = 0;

// The options' values now, for the rows that store one.
std::vector<std::pair<const OptionRow*, int>> optionValues() {
    std::vector<std::pair<const OptionRow*, int>> values;
    for (const OptionRow& row : optionRows())
        if (row.kind != OptionRow::Kind::Action) values.emplace_back(&row, optionValue(row));
    return values;
}

} // namespace

bool isLevelWon(int level) {
    return level >= 1 && level <= kLevels && level < g_iBestBossWorldLevel;
}

bool beginPractice(int level, int kind) {
    if (s_session || !isLevelWon(level) || (kind != kLevelPractice && kind != kBossPractice)) return false;
    s_session = Session{saveGlobals(), level, kind};
    ++s_iSessions;
    engine::SettingsStore::shared().beginScratch();
    g_iPractice = kind;
    g_iBossWorldLevel = level;
    g_bBossBattle = false;
    g_iScore = 0;
    return true;
}

void endPractice() {
    if (!s_session) return;
    const std::vector<std::pair<const OptionRow*, int>> options = optionValues();
    engine::SettingsStore& store = engine::SettingsStore::shared();
    store.endScratch();
    // The window may have changed size meanwhile, and the screen being left is not the one the
    // practice started from: the metrics and the current screen stay as they are now.
    const engine::Size size = winSize;
    const float scaleX = fScaleX, scaleY = fScaleY, scaleN = fScaleN, retina = fScaleRetina;
    const int sceneType = g_iSceneType;
    restoreGlobals(s_session->before);
    winSize = size;
    fScaleX = scaleX, fScaleY = scaleY, fScaleN = scaleN, fScaleRetina = retina;
    g_iSceneType = sceneType;
    s_session.reset();
    g_iPractice = kNoPractice;

    // The player's own settings are not progress: a sound switched off in a practice stays off.
    bool changed = false;
    for (const auto& [row, value] : options) {
        if (optionValue(*row) == value) continue;
        holdOptionValue(*row, value);
        if (row->kind == OptionRow::Kind::Range) store.setInteger(row->name, value);
        else store.setBool(row->name, value != 0);
        changed = true;
    }
    if (changed) store.flush();
}

bool isPracticeRunning() {
    return s_session.has_value();
}

int practiceSession() {
    return s_session ? s_iSessions : 0;
}

} // namespace app
