// The one application object of the process. Hosts create it once and call run(); they tell it
// when the app goes to the background and comes back.
#pragma once
#include "engine/base/Types.h"
#include "engine/core/Application.h"

class GameApplication : public engine::Application {
public:
    // Preloads the common music and effects. From now on a change of the view's size lays the
    // game out for it (app/ViewLayout.h).
    GameApplication();
    // Shuts the audio engine down.
    ~GameApplication() override;

    // Takes the view from the Director, sets the frame interval, fixes the screen metrics and
    // runs the splash. Returns true.
    bool applicationDidFinishLaunching() override;
    // Posts kEnterBackgroundEvent, then stops the frame loop; with the music option on, pauses
    // the music and then the effects. Waits for the settings writes in flight so a killed app
    // keeps its last state, for at most two seconds (a stalled disk: the write finishes later on
    // its own thread).
    void applicationDidEnterBackground() override;
    // Starts the frame loop; with the music option on, resumes the effects and then the music;
    // then posts kEnterForegroundEvent.
    void applicationWillEnterForeground() override;
};

namespace app {
// Notifications around the app's background time, so a screen can react to it (the battle
// pauses itself): the first is posted before anything stops, the second after the frame loop
// and the sound are back.
inline constexpr const char* kEnterBackgroundEvent = "app_enter_background";
inline constexpr const char* kEnterForegroundEvent = "app_enter_foreground";

// Sets winSize, fScaleX, fScaleY, fScaleN and fScaleRetina for a view of `points` shown on
// `pixels` (520 x 800 design canvas).
void setScreenMetrics(engine::Size points, engine::Size pixels);
} // namespace app
