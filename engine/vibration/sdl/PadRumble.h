// The desktop's vibration: the rumble of the game pads connected (SDL's game controller
// subsystem, which it starts and stops itself). Pads are opened as they are plugged in and
// closed as they are pulled out (the host hands it SDL's controller device events); without a
// pad a buzz does nothing. Pads that cannot rumble are said so once in the log.
#pragma once
#include <vector>

#include "engine/vibration/Vibration.h"

union SDL_Event;
struct _SDL_GameController;

namespace engine {

class PadRumble : public Vibration {
public:
    PadRumble();
    ~PadRumble() override;
    PadRumble(const PadRumble&) = delete;
    PadRumble& operator=(const PadRumble&) = delete;

    void buzz(int milliseconds) override;
    // SDL_CONTROLLERDEVICEADDED / SDL_CONTROLLERDEVICEREMOVED: opens or closes that pad; other
    // events are ignored.
    void handleEvent(const SDL_Event& event);
    size_t padCount() const { return m_pads.size(); }

private:
    void open(int deviceIndex);
    bool m_started = false;
    bool m_toldCannotRumble = false;
    std::vector<_SDL_GameController*> m_pads;
};

} // namespace engine
