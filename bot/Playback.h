// Watching a recording in the game's window: the recording plays through a Replayer while a
// strip of controls over the picture pauses it, runs it at 1x, 2x or 4x and leaves it. The
// strip is the Director's host overlay (no scene holds it, so no state hash sees it), and
// every live input goes to it through the engine's input gate (engine/core/HostInput.h), never
// to the game being played back: a tap, a key, a resized window or a lost focus changes nothing
// in the recorded world. Faster speeds run several fixed steps per tick of the host
// (Director::setStepsPerTick), each the same step as at 1x, so the states reached are the
// recording's whatever the speed.
//
// Keys and pads reach the strip as the engine's controls: accept or start pauses and plays,
// left and right choose the speed, the back key leaves. At the recording's end the last frame
// holds until the playback is left.
#pragma once
#include <functional>
#include <string>

#include "engine/base/Types.h"

namespace engine {
class Label;
class Node;
class Sprite;
struct HostInput;
} // namespace engine

namespace bot {

class Replayer;

class Playback {
public:
    // The speeds offered, in steps per tick.
    static constexpr int kSpeeds[] = {1, 2, 4};

    // `onExit` runs when the player leaves (the exit button or the back key); it may delete
    // this playback.
    Playback(Replayer& replayer, std::function<void()> onExit);
    ~Playback();
    Playback(const Playback&) = delete;
    Playback& operator=(const Playback&) = delete;

    // Starts the replayer and puts up the strip and the gate, at `speed` steps per tick.
    void start(int speed = 1);
    // Takes the strip, the gate and the speed away (also done by the destructor).
    void stop();

    void setSpeed(int speed);
    int speed() const { return m_iSpeed; }
    void setPaused(bool paused);
    bool paused() const { return m_bPaused; }
    // The recording's last step has run (the picture holds).
    bool finished() const { return m_bFinished; }
    // Whether the recording's world differed from its stored hashes (it then holds there).
    bool mismatched() const;
    // The last view size the host asked for while the gate held it back (the window was
    // resized during the playback), or a zero size.
    engine::Size liveViewPoints() const { return m_liveViewPoints; }
    engine::Size liveViewPixels() const { return m_liveViewPixels; }

    // The strip's buttons, for the tests and the bot: where a tap presses each, in scene points.
    enum class Button { PlayPause, Speed1, Speed2, Speed4, Exit };
    engine::Vec2 buttonCentre(Button button) const;

private:
    bool takeInput(const engine::HostInput& input);
    void press(Button button);
    void buildStrip();
    void refresh();
    void refreshClock();

    Replayer& m_replayer;
    std::function<void()> m_onExit;
    int m_iSpeed = 1;
    bool m_bPaused = false;
    bool m_bFinished = false;
    bool m_bStarted = false;
    int m_iHook = 0;
    long long m_iShownSeconds = -1;
    engine::Size m_liveViewPoints, m_liveViewPixels;
    engine::Node* m_pStrip = nullptr; // retained by the Director while it is the host overlay
    engine::Sprite* m_pButtons[5] = {};
    engine::Label* m_pClock = nullptr;
};

} // namespace bot
