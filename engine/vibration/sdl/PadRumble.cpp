/*
 * Each open pad's handle sits in one list: the constructor fills it, device events add and remove
 * entries, and a buzz goes to every entry.
 */
#include "engine/vibration/sdl/PadRumble.h"

#include <algorithm>
#include <SDL2/SDL.h>

#include "engine/base/Log.h"

namespace engine {

PadRumble::PadRumble() {
    m_started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!m_started) {
        log("vibration: no game pads (%s)", SDL_GetError());
        return;
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) open(i);
}

PadRumble::~PadRumble() {
    // Handles are closed while the subsystem that owns them still runs; it is quit only if its
    // start succeeded.
    for (SDL_GameController* pad : m_pads) SDL_GameControllerClose(pad);
    m_pads.clear();
    if (m_started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void PadRumble::open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad || std::find(m_pads.begin(), m_pads.end(), pad) != m_pads.end()) return;
    m_pads.push_back(pad);
    if (!SDL_GameControllerHasRumble(pad) && !m_toldCannotRumble) {
        log("vibration: the game pad \"%s\" cannot rumble", SDL_GameControllerName(pad));
        m_toldCannotRumble = true;
    }
}

void PadRumble::handleEvent(const SDL_Event& event) {
    if (!m_started) return;
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        open(event.cdevice.which);
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        // Here which is an instance id, while for an added pad it is a device index. A pad that is
        // not open gives null, which open() keeps out of the list.
        SDL_GameController* pad = SDL_GameControllerFromInstanceID(event.cdevice.which);
        auto it = std::find(m_pads.begin(), m_pads.end(), pad);
        if (it == m_pads.end()) return;
        SDL_GameControllerClose(pad);
        m_pads.erase(it);
    }
}

void PadRumble::buzz(int milliseconds) {
    // Without the clamp, -1 would become 4294967295 ms.
    const Uint32 length = static_cast<Uint32>(std::max(0, milliseconds));
    for (SDL_GameController* pad : m_pads) SDL_GameControllerRumble(pad, 0x6000, 0xC000, length);
}

} // namespace engine
