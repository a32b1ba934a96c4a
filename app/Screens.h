// Screens by name. Scenes replace the running scene; overlays (the shop, the daily gift, the
// character dialog, the options) are layers added over the running screen, which is their host (see
// app/OverlayHost.h). The registry is filled at start by one function per layer above app/
// (`battle::registerScreens()`, `screens::registerScreens()`), which every host calls; a host
// may add its own (the desktop adds its engine demo).
//
// A name with nothing behind it (a registration missing from a host, a factory that could not
// build its screen) is logged once per attempt and leaves the game where it is; an overlay is
// then handed back to its host as if it had closed, so the host never stays disabled.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
class Scene;
} // namespace engine

namespace app {

using ScreenFactory = std::function<engine::Scene*()>;
// An overlay layer; `message` is what a character dialog says (other overlays ignore it).
using OverlayFactory = std::function<engine::Node*(const std::string& message)>;

// Every name the game gives its screens, scenes first ("replays", the recorded battles, is the
// bot layer's: bot::registerScreens()), then the overlays ("shop", "gift", "character", "options"). `--scene` accepts these; the bot and the run report use the same names.
const std::vector<std::string>& screenNames();
bool isOverlayName(const std::string& name);

void registerScreen(const std::string& name, ScreenFactory factory);
void registerOverlay(const std::string& name, OverlayFactory factory);
// Takes a scene or overlay out of the registry again (tests that stand in for a screen).
void unregisterScreen(const std::string& name);
// Whether a screen or overlay of this name is registered (built).
bool hasScreen(const std::string& name);
// A new scene of the named screen (named so when its factory left it without a name), or
// nullptr when there is no such scene.
engine::Scene* createScreen(const std::string& name);
// Told the name of every scene about to be made, just before its factory runs (a recording of
// a battle takes what the battle starts from there); nullptr: nobody.
void setScreenCreationObserver(std::function<void(const std::string& name)> observer);

// A new scene called `name` holding `layer` (an empty one when `layer` is nullptr): what each
// screen's scene() makes.
engine::Scene* sceneHolding(const std::string& name, engine::Node* layer);

// Replaces the running scene with the named screen at the start of the next step, without a
// transition; with no such screen the running one stays.
void goToScreen(const std::string& name);

// Adds the named overlay to `host` at (0, 0) and z-order `z` and returns it (named so when its
// factory left it without a name). With no such overlay nothing is added and the host carries
// on as after the overlay closed: the host's OverlayHost::onOverlayClosed runs (for a character
// dialog: where g_iSceneType leads, see characterExit, else the main menu); returns nullptr then.
engine::Node* openOverlay(const std::string& name, engine::Node* host, int z, const std::string& message = "");

// Where the game goes when a character dialog closes, by g_iSceneType.
struct CharacterExit {
    enum Kind {
        HostResumes, // the dialog's host takes over (OverlayHost::onOverlayClosed("character"))
        GoToScreen,  // the dialog closes and the game goes to `screen`
        Stays,       // the dialog does not close
    } kind;
    const char* screen; // for GoToScreen
};
// 1, 2, 5, 6, 10, 11, 12: the host resumes (main menu, plane selection, daily gift, merge
// screen, the battle's way to the merge screen); 4: upgrade; 7: main menu; 13: level selection;
// any other value: the dialog stays.
CharacterExit characterExit(int sceneType);

// Removes `node` from its parent with clean-up, keeping it alive to the end of the current
// step, so that a button of the node may close it from its own callback.
void removeAtEndOfStep(engine::Node* node);

} // namespace app
