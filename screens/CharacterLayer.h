// The character dialog: over a dimmed screen a woman slides in from the right and says one
// message, with a glowing "tap to continue" cue under it; a tap anywhere closes it, and where the game goes then depends on g_iSceneType
// (app::characterExit). It is an overlay: its host (the battle, the main menu, plane selection,
// the daily gift, the merge screen) adds it at (0, 0), z 70, after disabling its own menu, and
// takes its input back through app::OverlayHost when the dialog says so.
#pragma once
#include <string>

#include "engine/scene/Scene.h"

namespace engine {
class Sprite;
}

class CharacterLayer : public engine::Layer {
public:
    static CharacterLayer* create();
    // Enables (multi-)touch and lays the dimming backdrop.
    bool init() override;

    // Slides the woman, `text` and the tap cue in from the right over 0.5 s.
    void showCharacter(const std::string& text);
    // Closes the dialog the way g_iSceneType says: the host resumes, the game goes to another
    // screen, or (any other scene type) the dialog stays up.
    void returnScene();

    // A touch ending anywhere runs returnScene().
    void onTouchesEnded(const engine::TouchList& touches) override;

    // The "tap to continue" cue under the message (nullptr before showCharacter).
    engine::Sprite* cue() const { return m_pCue; }

private:
    // Removes the dialog's children, then the dialog from its host (kept alive to the end of the
    // step, so this is safe from the dialog's own touch callback).
    void close();

    engine::Sprite* m_pCue = nullptr; // child
};
