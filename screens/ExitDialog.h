// The exit dialog of the title (the back key) and of the main menu (its close button): the
// question "exit_game.png" on "exit_bg.png" over the whole screen, with BACK and EXIT. While it
// is open the director is paused; the host turns its own input off and back on.
#pragma once
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"

namespace screens {

constexpr int kExitDialogTag = 4000; // the dialog, a child of its host

// Adds the dialog to `host` at z 60 with tag kExitDialogTag and pauses the director; BACK calls
// `onBack`, EXIT `onExit`.
engine::Sprite* openExitDialog(engine::Node* host, engine::MenuCallback onBack, engine::MenuCallback onExit);

// Removes the dialog from `host` (at the end of the step: its own button may be calling) and
// resumes the director.
void closeExitDialog(engine::Node* host);

} // namespace screens
