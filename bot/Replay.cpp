#include "bot/Replay.h"

#include "bot/StateHash.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/Controls.h"
#include "engine/core/Director.h"
#include "engine/core/HostInput.h"
#include "engine/core/IME.h"

using engine::Director;
using Kind = engine::HostInput::Kind;

namespace bot {

// --- Recorder ---

Recorder::~Recorder() {
    stop();
}

bool Recorder::start(const std::string& path, const Recording& header, std::string& error) {
    if (!m_writer.open(path, header, error)) return false;
    engine::setHostInputObserver([this](const engine::HostInput& input) {
        m_writer.input(Director::getInstance()->getTotalSteps(), input);
    });
    m_iHook = Director::getInstance()->addStepHook(
        [this] {
            const uint64_t steps = Director::getInstance()->getTotalSteps();
            if (steps % kHashInterval == 0) m_writer.hash(steps, stateHash());
        },
        Director::HookPhase::After);
    return true;
}

bool Recorder::finish() {
    stop();
    return m_writer.finish(Director::getInstance()->getTotalSteps(), stateHash());
}

void Recorder::stop() {
    if (!m_iHook) return;
    engine::setHostInputObserver(nullptr);
    Director::getInstance()->removeStepHook(m_iHook);
    m_iHook = 0;
}

// --- Replayer ---

Replayer::Replayer(Recording recording, bool verify) : m_recording(std::move(recording)), m_bVerify(verify) {}

Replayer::~Replayer() { stop(); }

void Replayer::stop() {
    Director::getInstance()->removeStepHook(m_iBeforeHook);
    Director::getInstance()->removeStepHook(m_iAfterHook);
    m_iBeforeHook = m_iAfterHook = 0;
}

std::string Replayer::unknownCommand() const {
    for (const RecordedInput& r : m_recording.inputs)
        if (r.input.kind == Kind::Command && !engine::hasHostCommand(r.input.text)) return r.input.text;
    return "";
}

void Replayer::start() {
    Director* director = Director::getInstance();
    m_iBeforeHook = director->addStepHook([this] { feedInputs(); });
    m_iAfterHook = director->addStepHook(
        [this] {
            if (m_bVerify) checkHash();
            if (m_bEnded || Director::getInstance()->getTotalSteps() < m_recording.endStep) return;
            if (!m_onEnd) {
                Director::getInstance()->end();
                return;
            }
            m_bEnded = true;
            m_onEnd();
        },
        Director::HookPhase::After);
}

void Replayer::feedInputs() {
    const uint64_t step = Director::getInstance()->getTotalSteps();
    engine::ReplayedHostInput replayed; // a watched playback's gate lets the recording's inputs in
    while (m_iNextInput < m_recording.inputs.size() && m_recording.inputs[m_iNextInput].step <= step)
        feedInput(m_recording.inputs[m_iNextInput++].input);
}

void Replayer::checkHash() {
    const uint64_t step = Director::getInstance()->getTotalSteps();
    const auto& hashes = m_recording.hashes;
    while (m_iNextHash < hashes.size() && hashes[m_iNextHash].first < step)
        ++m_iNextHash;
    if (m_bMismatch || m_iNextHash >= hashes.size() || hashes[m_iNextHash].first != step) return;
    const uint64_t replayed = stateHash();
    if (replayed != hashes[m_iNextHash].second) mismatch(step, hashes[m_iNextHash].second, replayed);
    ++m_iNextHash;
}

bool Replayer::finish() {
    if (m_bMismatch) return false;
    const uint64_t steps = Director::getInstance()->getTotalSteps();
    if (!m_bVerify || steps != m_recording.endStep) return true;
    const uint64_t replayed = stateHash();
    if (replayed != m_recording.endHash) mismatch(steps, m_recording.endHash, replayed);
    return !m_bMismatch;
}

void Replayer::mismatch(uint64_t step, uint64_t recorded, uint64_t replayed) {
    m_bMismatch = true;
    m_iMismatchStep = step;
    engine::log("replay: the state after step %llu differs from the recording (recorded %s, replayed %s)",
                static_cast<unsigned long long>(step), hashText(recorded).c_str(), hashText(replayed).c_str());
    if (!m_onEnd) {
        Director::getInstance()->end();
    } else if (!m_bEnded) {
        m_bEnded = true;
        m_onEnd();
    }
}

void feedInput(const engine::HostInput& input) {
    Director* director = Director::getInstance();
    engine::TouchDispatcher& touches = director->getTouchDispatcher();
    switch (input.kind) {
    case Kind::TouchesBegan: touches.touchesBegan(input.touches); break;
    case Kind::TouchesMoved: touches.touchesMoved(input.touches); break;
    case Kind::TouchesEnded: touches.touchesEnded(input.touches); break;
    case Kind::TouchesCancelled: touches.touchesCancelled(input.touches); break;
    case Kind::KeyBack: director->getKeypadDispatcher().dispatchBack(); break;
    case Kind::KeyMenu: director->getKeypadDispatcher().dispatchMenu(); break;
    case Kind::Text: engine::IMEDispatcher::getInstance().insertText(input.text); break;
    case Kind::DeleteBackward: engine::IMEDispatcher::getInstance().deleteBackward(); break;
    case Kind::Background: engine::Application::enterBackground(); break;
    case Kind::Foreground: engine::Application::enterForeground(); break;
    case Kind::ViewSize: director->setViewSize(input.points, input.pixels); break;
    case Kind::Command: engine::runHostCommand(input.text); break;
    case Kind::ControlPressed:
    case Kind::ControlReleased: {
        engine::Control control;
        if (!engine::controlByName(input.text, control)) break;
        if (input.kind == Kind::ControlPressed) engine::pressControl(control);
        else engine::releaseControl(control);
        break;
    }
    case Kind::Stick: engine::moveStick(input.stick); break;
    }
}

} // namespace bot
