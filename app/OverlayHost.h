// What a screen provides to the overlays it hosts (the shop, the daily gift, the character
// dialog): a way to open one as its own button would, and the hand-back when one closes. An
// overlay finds its host as the parent it was added to.
#pragma once
#include <string>

namespace engine {
class Node;
}

namespace app {

class OverlayHost {
public:
    virtual ~OverlayHost() = default;

    // Opens the named overlay over this screen as the screen's own button would (its menu
    // disabled first). Screens that cannot host that overlay do nothing.
    virtual void showOverlay(const std::string& name, const std::string& message) {
        (void)name;
        (void)message;
    }

    // The named overlay that this screen hosts has closed (or could not be opened): the screen
    // takes its input back, as g_iSceneType says. Runs before the overlay leaves its host.
    virtual void onOverlayClosed(const std::string& name) = 0;
};

// The overlay host that `node` was added to (its nearest ancestor that is one), or nullptr.
OverlayHost* overlayHostOf(engine::Node* node);

// Closes the named overlay from its own callback: its host is handed back first, then the
// overlay leaves it, alive to the end of the step. An overlay closed already (by an earlier tap
// of the same step) is left as it is.
void closeOverlay(engine::Node* overlay, const std::string& name);

} // namespace app
