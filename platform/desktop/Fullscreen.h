// Fullscreen on the desktop: F11 and Alt+Return switch it, --fullscreen starts so, and the choice
// is kept in the settings file under "Fullscreen". Switching is a pair of named host commands
// that store the choice, so a recording holds it and its replay stores the same settings.
#pragma once
#include <functional>

namespace desktop {

class WindowHost;

// The settings key of the choice (a bool; absent: a window).
constexpr const char* kFullscreenKey = "Fullscreen";

// Registers "fullscreen_on" and "fullscreen_off": each stores the choice, flushes, and hands it
// to `apply` when one is set (the window host; headless runs only store it).
void registerFullscreenCommands();
void setFullscreenApplier(std::function<void(bool)> apply);
// The stored choice.
bool storedFullscreen();
// Opens `host` fullscreen when `fullscreen` (--fullscreen) or the stored choice asks, and routes
// its F11 and Alt+Return through the commands above, which then switch it. Until
// disconnectFullscreen() the commands act on this host.
void connectFullscreen(WindowHost& host, bool fullscreen);
void disconnectFullscreen();

} // namespace desktop
