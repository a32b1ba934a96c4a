/*
 * Plays a Replayer's recording under a strip of buttons and a clock. Starting puts an input gate,
 * a step hook and the strip into the engine, and stopping takes them out again. Host input passes
 * through takeInput, which turns it into a change of pause or speed or into the exit. Pause, end
 * and speed meet in refresh, which sets how many steps the Director runs per tick: 0 holds the
 * picture, and a higher speed runs more steps.
 */
#include "bot/Playback.h"

#include <algorithm>
#include <cstdio>

#include "app/Widgets.h"
#include "bot/Replay.h"
#include "engine/core/Controls.h"
#include "engine/core/Director.h"
#include "engine/core/HostInput.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

using engine::Director;
using Kind = engine::HostInput::Kind;

namespace bot {
namespace {

// The strip in design points (a 520-point-wide screen), scaled to the view like the game's
// buttons: its picture, the buttons' pictures and centres, the clock's centre.
constexpr const char* kStripPicture = "Playback/strip.png";
constexpr float kStripHeight = 96;
// PlayPause has to stay first: refresh takes the pause picture from entry 0.
constexpr struct {
    Playback::Button button;
    const char* picture;
    float x, y;
} kButtons[] = {
    {Playback::Button::PlayPause, "Playback/pause.png", 60, 36},
    {Playback::Button::Speed1, "Playback/speed1.png", 178, 36},
    {Playback::Button::Speed2, "Playback/speed2.png", 258, 36},
    {Playback::Button::Speed4, "Playback/speed4.png", 338, 36},
    {Playback::Button::Exit, "Playback/exit.png", 456, 36},
};
constexpr const char* kPlayPicture = "Playback/play.png";
constexpr float kClockY = 80;
constexpr float kClockFontSize = 18;
constexpr uint8_t kOtherSpeedOpacity = 110; // the speeds not chosen are dimmed

int buttonIndex(Playback::Button button) { return static_cast<int>(button); }

// The view's adjust scale (the smaller of its two scale factors against the design screen).
float viewScale() {
    const engine::Size view = Director::getInstance()->getWinSize();
    return std::min(view.width / 520.0f, view.height / 800.0f);
}

std::string clockText(long long seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", seconds / 60, seconds % 60);
    return text;
}

} // namespace

// The replayer is held by reference, so it must outlive the playback; Watching declares it first
// and therefore destroys it last.
Playback::Playback(Replayer& replayer, std::function<void()> onExit)
    : m_replayer(replayer), m_onExit(std::move(onExit)) {}

Playback::~Playback() { stop(); }

void Playback::start(int speed) {
    m_bStarted = true;
    m_replayer.setOnEnd([this] {
        m_bFinished = true;
        Director::getInstance()->setStepsPerTick(0); // the last frame holds
        refresh();
    });
    // The end callback is set before the replayer starts, so an end cannot come without it.
    m_replayer.start();
    engine::setHostInputGate([this](const engine::HostInput& input) { return takeInput(input); });
    m_iHook = Director::getInstance()->addStepHook([this] { refreshClock(); }, Director::HookPhase::After);
    // The strip has to exist before the speed is set, since refresh returns before touching the
    // pictures when there is none.
    buildStrip();
    setSpeed(speed);
}

void Playback::stop() {
    // Leaving stops the playback explicitly and the destructor stops it again; the flag makes the
    // second call do nothing.
    if (!m_bStarted) return;
    m_bStarted = false;
    m_replayer.stop();
    engine::setHostInputGate(nullptr);
    Director* director = Director::getInstance();
    director->removeStepHook(m_iHook);
    m_iHook = 0;
    // A paused or finished playback left this at 0, which would keep the player's own game
    // standing still.
    director->setStepsPerTick(1);
    if (director->getHostOverlay() == m_pStrip) director->setHostOverlay(nullptr);
    m_pStrip = nullptr;
}

bool Playback::mismatched() const { return m_replayer.mismatched(); }

void Playback::setSpeed(int speed) {
    // A speed not in the list is ignored and the current one stays, so takeInput can look m_iSpeed
    // up there.
    if (std::find(std::begin(kSpeeds), std::end(kSpeeds), speed) == std::end(kSpeeds)) return;
    m_iSpeed = speed;
    refresh();
}

void Playback::setPaused(bool paused) {
    m_bPaused = paused;
    refresh();
}

engine::Vec2 Playback::buttonCentre(Button button) const {
    const float s = viewScale();
    const engine::Size view = Director::getInstance()->getWinSize();
    for (const auto& b : kButtons)
        if (b.button == button) return engine::Vec2(b.x * view.width / 520.0f, b.y * s);
    return engine::Vec2();
}

bool Playback::takeInput(const engine::HostInput& input) {
    switch (input.kind) {
    case Kind::TouchesBegan:
        // A finger that comes down on a button presses it; anywhere else it does nothing.
        for (const auto& touch : input.touches)
            for (const auto& b : kButtons) {
                engine::Sprite* sprite = m_pButtons[buttonIndex(b.button)];
                if (sprite && sprite->boundingBox().containsPoint(touch.location)) {
                    press(b.button);
                    // Returns at once, because the exit button may have deleted this playback and
                    // its buttons.
                    return true;
                }
            }
        return true;
    case Kind::KeyBack: press(Button::Exit); return true;
    case Kind::ControlPressed: {
        engine::Control control;
        if (!engine::controlByName(input.text, control)) return true;
        if (control == engine::Control::Accept || control == engine::Control::Start) press(Button::PlayPause);
        // Left and Right move to the neighbouring entry of the speed list and stop at its ends.
        const auto* at = std::find(std::begin(kSpeeds), std::end(kSpeeds), m_iSpeed);
        if (control == engine::Control::Left && at != std::begin(kSpeeds)) setSpeed(*(at - 1));
        if (control == engine::Control::Right && at + 1 != std::end(kSpeeds)) setSpeed(*(at + 1));
        return true;
    }
    case Kind::ViewSize:
        // The view keeps the recording's size for now; leaveRecording reads the new size before
        // stopping and gives it to the Director.
        m_liveViewPoints = input.points;
        m_liveViewPixels = input.pixels;
        return true;
    case Kind::Background: setPaused(true); return true;
    default: return true; // everything else is the player's, not the recording's
    }
}

void Playback::press(Button button) {
    switch (button) {
    case Button::PlayPause: setPaused(!m_bPaused); break;
    case Button::Speed1: setSpeed(1); break;
    case Button::Speed2: setSpeed(2); break;
    case Button::Speed4: setSpeed(4); break;
    case Button::Exit:
        if (m_onExit) {
            // Calling the member itself would destroy the function while it is still running.
            auto onExit = m_onExit; // it may delete this playback
            onExit();
        }
        break;
    }
}

void Playback::buildStrip() {
    const float s = viewScale();
    const engine::Size view = Director::getInstance()->getWinSize();
    engine::Node* strip = engine::Node::create();
    engine::Sprite* back = app::makeSprite(kStripPicture);
    back->setAnchorPoint(engine::Vec2(0.5f, 0));
    back->setPosition(view.width / 2, 0);
    back->setScaleX(view.width / 520.0f);
    back->setScaleY(s);
    strip->addChild(back);
    for (const auto& b : kButtons) {
        engine::Sprite* button = app::makeSprite(b.picture);
        button->setPosition(buttonCentre(b.button));
        button->setScale(s);
        strip->addChild(button, 1);
        m_pButtons[buttonIndex(b.button)] = button;
    }
    m_pClock = engine::Label::create("", "arial", kClockFontSize * s);
    m_pClock->setPosition(view.width / 2, kClockY * s);
    strip->addChild(m_pClock, 1);
    m_pStrip = strip;
    Director::getInstance()->setHostOverlay(strip);
    m_iShownSeconds = -1;
    refreshClock();
}

void Playback::refresh() {
    // The chosen speed is kept through a pause, so resuming goes on at it, and changing it while
    // paused does not resume. Once finished, the play button cannot set the steps going again.
    Director::getInstance()->setStepsPerTick(m_bPaused || m_bFinished ? 0 : m_iSpeed);
    if (!m_pStrip) return;
    if (engine::Sprite* play = m_pButtons[buttonIndex(Button::PlayPause)])
        app::setSpriteImage(play, m_bPaused || m_bFinished ? kPlayPicture : kButtons[0].picture);
    const std::pair<Button, int> speeds[] = {{Button::Speed1, 1}, {Button::Speed2, 2}, {Button::Speed4, 4}};
    for (const auto& [button, speed] : speeds)
        if (engine::Sprite* sprite = m_pButtons[buttonIndex(button)])
            sprite->setOpacity(speed == m_iSpeed ? 255 : kOtherSpeedOpacity);
    // No real time is negative, so -1 forces the text to be rewritten even within the same second,
    // when only the pause, end or speed has changed.
    m_iShownSeconds = -1;
    refreshClock();
}

void Playback::refreshClock() {
    if (!m_pClock) return;
    // Sixty steps make a second and the rest is dropped: 7500 steps are 125 seconds, shown as
    // 2:05.
    const long long seconds = static_cast<long long>(Director::getInstance()->getTotalSteps() / 60);
    if (seconds == m_iShownSeconds) return;
    m_iShownSeconds = seconds;
    const long long total = static_cast<long long>(m_replayer.recording().endStep / 60);
    std::string text = "REPLAY  " + clockText(seconds) + " / " + clockText(total);
    // One suffix at most, the end before the pause before the speed. A difference from the
    // recording shows here only once the playback has finished.
    if (m_bFinished) text += m_replayer.mismatched() ? "  DIFFERS" : "  END";
    else if (m_bPaused) text += "  PAUSED";
    else if (m_iSpeed > 1) text += "  " + std::to_string(m_iSpeed) + "x";
    m_pClock->setString(text);
}

} // namespace bot
