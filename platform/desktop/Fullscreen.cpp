/*
 * Keeps the window's fullscreen state and the stored setting in step. The host commands end in
 * choose(), which saves the choice and then calls the applier; the window's handler goes through
 * those commands, so they must be registered for it to work.
 */
#include "platform/desktop/Fullscreen.h"

#include "engine/core/HostInput.h"
#include "engine/storage/SettingsStore.h"
#include "platform/desktop/WindowHost.h"

namespace desktop {
namespace {

std::function<void(bool)>& applier() {
    static std::function<void(bool)> apply;
    return apply;
}

void choose(bool on) {
    engine::SettingsStore::shared().setBool(kFullscreenKey, on);
    engine::SettingsStore::shared().flush();
    if (applier()) applier()(on);
}

} // namespace

void registerFullscreenCommands() {
    engine::registerHostCommand("fullscreen_on", [] { choose(true); });
    engine::registerHostCommand("fullscreen_off", [] { choose(false); });
}

void setFullscreenApplier(std::function<void(bool)> apply) { applier() = std::move(apply); }

bool storedFullscreen() { return engine::SettingsStore::shared().getBool(kFullscreenKey, false); }

void connectFullscreen(WindowHost& host, bool fullscreen) {
    // Applied directly to the host, not through choose(), so a start flag is not stored as the
    // player's setting.
    if (fullscreen || storedFullscreen()) host.setFullscreen(true);
    setFullscreenApplier([&host](bool on) { host.setFullscreen(on); });
    host.setFullscreenHandler([](bool on) { engine::runHostCommand(on ? "fullscreen_on" : "fullscreen_off"); });
}

// The applier holds a reference to the host, so this must run before the host is destroyed.
void disconnectFullscreen() { setFullscreenApplier(nullptr); }

} // namespace desktop
