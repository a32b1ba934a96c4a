/*
 * Records runs and plays them back by hanging callbacks on the Director's step hooks. While
 * recording, host inputs and step digests flow straight into the writer, each stamped with the
 * Director's total step count. On playback that same count drives everything: a hook before each
 * step feeds the inputs due, and one after it compares the state and decides whether the recording
 * is over. A battle's own recording first needs enterBattle() to rebuild its start, and finish()
 * gives the verdict once the run has stopped.
 */
#include "bot/Replay.h"

#include "app/Practice.h"
#include "app/Screens.h"
#include "bot/BattleStart.h"
#include "bot/StateHash.h"
#include "engine/scene/Scene.h"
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
    // The observer and the hook both capture `this`, so they must be gone before the object is.
    stop();
}

bool Recorder::start(const std::string& path, const Recording& header, std::string& error) {
    // Nothing is registered until the file is open, so a failed start leaves no callback behind.
    if (!m_writer.open(path, header, error)) return false;
    // An input arriving once 10 steps have run is stamped 10, and a replay feeds it before step
    // 11.
    engine::setHostInputObserver([this](const engine::HostInput& input) {
        m_writer.input(Director::getInstance()->getTotalSteps(), input);
    });
    m_iHook = Director::getInstance()->addStepHook(
        [this] { m_writer.stepDigest(Director::getInstance()->getTotalSteps(), stepDigest()); },
        Director::HookPhase::After);
    return true;
}

bool Recorder::finish(const std::string& summary) {
    // Unhooking comes first so that no input or digest can follow the end line.
    stop();
    return m_writer.finish(Director::getInstance()->getTotalSteps(), stateHash(), summary);
}

void Recorder::stop() {
    // The hook id doubles as the "recording" flag: finish() followed by the destructor unhooks
    // once, and a recorder that never started leaves the global observer alone.
    if (!m_iHook) return;
    engine::setHostInputObserver(nullptr);
    Director::getInstance()->removeStepHook(m_iHook);
    m_iHook = 0;
}

// --- Replayer ---

Replayer::Replayer(Recording recording, bool verify) : m_recording(std::move(recording)), m_bVerify(verify) {}

// A battle that began at step 0 still counts, because its start data is not empty.
bool Replayer::startsMidRun() const {
    return m_recording.startStep > 0 || !m_recording.battle.empty();
}

Replayer::~Replayer() { stop(); }

void Replayer::stop() {
    // Ids may still be 0 here, since the destructor calls this even when start() or enterBattle()
    // never ran.
    Director::getInstance()->removeStepHook(m_iBeforeHook);
    Director::getInstance()->removeStepHook(m_iAfterHook);
    Director::getInstance()->removeStepHook(m_iSwitchHook);
    m_iBeforeHook = m_iAfterHook = m_iSwitchHook = 0;
}

bool Replayer::enterBattle() {
    BattleStart start;
    if (!BattleStart::parse(m_recording.battle, start)) return false;
    // A practice holds the store in scratch and keeps the globals to put back, as it did then.
    if (start.practice() && !app::beginPractice(start.level(), start.practice())) return false;
    // These values must be in place before createScreen(), because the scene is built from them.
    start.created.restore();
    engine::Scene* battle = app::createScreen("battle");
    if (!battle) return false;
    Director* director = Director::getInstance();
    // Inputs, digests and hash lines are numbered from the start of the original run, so the count
    // has to resume there: with a startStep of 1200, the first digest belongs to step 1201.
    director->setTotalSteps(m_recording.startStep);
    director->replaceScene(battle);
    // Switches to other scenes are ignored. Once the battle is running, the hook restores the
    // second set of values and removes itself, so this happens once. `entered` is copied because
    // `start` is gone by then.
    m_iSwitchHook = director->addStepHook(
        [this, entered = start.entered, battle] {
            if (Director::getInstance()->getRunningScene() != battle) return;
            entered.restore();
            Director::getInstance()->removeStepHook(m_iSwitchHook);
            m_iSwitchHook = 0;
        },
        Director::HookPhase::SceneSwitched);
    return true;
}

std::string Replayer::unknownCommand() const {
    for (const RecordedInput& r : m_recording.inputs)
        if (r.input.kind == Kind::Command && !engine::hasHostCommand(r.input.text)) return r.input.text;
    return "";
}

void Replayer::start() {
    Director* director = Director::getInstance();
    m_iBeforeHook = director->addStepHook([this] { feedInputs(); });
    // Checking comes before the end test so that the last step is verified too. A mismatch found
    // there may already have called m_onEnd, and m_bEnded keeps it from being called again, now or
    // after later steps.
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
    // The cursor relies on inputs being in step order. Using <= rather than == means an input
    // stamped before the current count is still fed instead of blocking all those behind it.
    while (m_iNextInput < m_recording.inputs.size() && m_recording.inputs[m_iNextInput].step <= step)
        feedInput(m_recording.inputs[m_iNextInput++].input);
}

void Replayer::checkHash() {
    const uint64_t step = Director::getInstance()->getTotalSteps();
    if (m_recording.version >= 3) {
        checkDigest(step);
        return;
    }
    const auto& hashes = m_recording.hashes;
    // Older formats have a hash for some steps only. Between lines the cursor rests on the next
    // one, and the test below returns before the state is hashed.
    while (m_iNextHash < hashes.size() && hashes[m_iNextHash].first < step)
        ++m_iNextHash;
    if (m_bMismatch || m_iNextHash >= hashes.size() || hashes[m_iNextHash].first != step) return;
    const uint64_t replayed = stateHash();
    if (replayed != hashes[m_iNextHash].second) mismatch(step, hashes[m_iNextHash].second, replayed);
    ++m_iNextHash;
}

void Replayer::checkDigest(uint64_t step) {
    // These bounds also protect the index below: with a startStep of 1200, step 1201 reads entry
    // 0.
    if (m_bMismatch || step <= m_recording.startStep || step > m_recording.endStep) return;
    const uint64_t digest = stepDigest();
    const uint32_t recorded = m_recording.stepDigests[step - m_recording.startStep - 1];
    if (static_cast<uint32_t>(digest) != recorded) {
        mismatch(step, recorded, static_cast<uint32_t>(digest));
        return;
    }
    // The running hash catches what 32 bits of a step's digest might not.
    m_iRunning = runningHash(m_iRunning, digest);
    const auto& hashes = m_recording.hashes;
    while (m_iNextHash < hashes.size() && hashes[m_iNextHash].first < step)
        ++m_iNextHash;
    // The running hash takes the full 64-bit digests, so it depends on every step since the start
    // having passed through here in order. With a startStep of 1200, a difference in only the
    // upper bits at step 1205 shows up at the hash line of step 1800.
    if (m_iNextHash < hashes.size() && hashes[m_iNextHash].first == step) {
        if (m_iRunning != hashes[m_iNextHash].second) mismatch(step, hashes[m_iNextHash].second, m_iRunning);
        ++m_iNextHash;
    }
}

// Call this after the run, while the Director still holds the final step count and state.
bool Replayer::finish() {
    if (m_bMismatch) return false;
    const uint64_t steps = Director::getInstance()->getTotalSteps();
    // isEnded() tells a run the game ended from one the host merely stopped: with an endStep of
    // 5000, stopping at 3000 fails in the first case and passes in the second.
    if (m_bVerify && steps < m_recording.endStep && Director::getInstance()->isEnded()) {
        // The game itself ended the run before the recording's end: the runs went different ways.
        m_bMismatch = true;
        m_iMismatchStep = steps;
        engine::log("replay: the run ended after step %llu, where the recording goes on to step %llu",
                    static_cast<unsigned long long>(steps), static_cast<unsigned long long>(m_recording.endStep));
        return false;
    }
    if (!m_bVerify || steps != m_recording.endStep) return true;
    const uint64_t replayed = stateHash();
    // mismatch() sets the flag that the return below reads.
    if (replayed != m_recording.endHash) mismatch(steps, m_recording.endHash, replayed);
    return !m_bMismatch;
}

void Replayer::mismatch(uint64_t step, uint64_t recorded, uint64_t replayed) {
    m_bMismatch = true;
    m_iMismatchStep = step;
    // A step's digest is stored in 32 bits, a hash in 64: each is shown at its width.
    const bool digest = recorded <= UINT32_MAX && replayed <= UINT32_MAX && m_recording.version >= 3;
    // Dropping the first 8 of 16 digits leaves the stored half: 0x1a2b is shown as 00001a2b.
    const std::string a = digest ? hashText(recorded).substr(8) : hashText(recorded);
    const std::string b = digest ? hashText(replayed).substr(8) : hashText(replayed);
    engine::log("replay: the state after step %llu differs from the recording (recorded %s, replayed %s)",
                static_cast<unsigned long long>(step), a.c_str(), b.c_str());
    // Without a callback the Director is ended. With one, m_bEnded is shared with the hook in
    // start(), so whichever comes first makes the only call.
    if (!m_onEnd) {
        Director::getInstance()->end();
    } else if (!m_bEnded) {
        m_bEnded = true;
        m_onEnd();
    }
}

// Acts at once and knows nothing of steps; feedInputs() decides when each input is due.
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
        // A control name that is not recognised is dropped without effect, and playback goes on.
        if (!engine::controlByName(input.text, control)) break;
        if (input.kind == Kind::ControlPressed) engine::pressControl(control);
        else engine::releaseControl(control);
        break;
    }
    case Kind::Stick: engine::moveStick(input.stick); break;
    }
}

} // namespace bot
