// Recording a bot-flown battle and playing it back in the same process: the replay reaches the
// same state hashes with no bot, and a recording that was changed is caught at the first stored
// hash after the change. (tests/bot/RunModesTest.cpp replays whole runs of the binary.)
#include <memory>
#include <vector>

#include "bot/Bot.h"
#include "bot/Pilot.h"
#include "bot/Playback.h"
#include "bot/Replay.h"
#include "bot/Session.h"
#include "bot/StateHash.h"
#include "battle/MyPlane.h"
#include "engine/core/Application.h"
#include "engine/core/Controls.h"
#include "engine/core/HostInput.h"
#include "engine/storage/SettingsStore.h"
#include "tests/TestSupport.h"
#include "tests/battle/EnemyFixture.h"

namespace {

using engine::Director;

class ReplayTest : public EnemyBattleTest {
protected:
    void TearDown() override {
        bot::stopBot();
        EnemyBattleTest::TearDown();
        engine::SettingsStore::shared().waitForWrites();
        m_folders.clear();
    }

    std::string newFolder() {
        m_folders.push_back(std::make_unique<testsupport::TempFolder>("kestrova-replay-test"));
        return m_folders.back()->path();
    }

    // The same start for the recording and its replay: seed 5, a level-1 battle with its
    // aircraft flown in and its waves.
    BossBattleScene* battle() {
        srand48(5);
        BossBattleScene* b = startFlying(1);
        b->schedule(&BossBattleScene::onTimerEnemyAppear, 0.1f);
        return b;
    }

    // Records `steps` steps of the bot flying the battle.
    bot::Recording record(int steps) {
        EXPECT_TRUE(engine::SettingsStore::shared().open(newFolder()));
        const std::string path = newFolder() + "/run.txt";
        bot::Recorder recorder;
        std::string error;
        EXPECT_TRUE(recorder.start(path, bot::recordingHeader(5, "2026-01-01", {"--autoplay"}, KESTROVA_ASSETS), error));
        battle();
        bot::registerPilots();
        bot::startBot(3);
        step(steps);
        EXPECT_TRUE(recorder.finish());
        bot::stopBot();
        bot::Recording recording;
        EXPECT_TRUE(bot::readRecordingFile(path, recording, error)) << error;
        return recording;
    }

    // Replays with verification on a fresh start, to the recording's end; the step of the first
    // mismatch, or 0.
    uint64_t replay(const bot::Recording& recording) {
        TearDown();
        SetUp();
        const std::string dir = newFolder() + "/data";
        std::string error;
        EXPECT_TRUE(bot::prepareReplayFolder(dir, recording, error)) << error;
        EXPECT_TRUE(engine::SettingsStore::shared().open(dir));
        bot::Replayer replayer(recording, true);
        replayer.start();
        battle();
        while (!Director::getInstance()->isEnded())
            step(1);
        if (!replayer.finish()) return replayer.mismatchStep(); // it ended the run there
        EXPECT_EQ(Director::getInstance()->getTotalSteps(), recording.endStep);
        return 0;
    }

    // Watches the recording with verification on a fresh start, through the playback's controls
    // at `speed`, while `player` does what a player may do at each tick; the step of the first
    // mismatch, or 0. The playback must reach the recording's end and hold there.
    template <class Player> uint64_t watch(const bot::Recording& recording, int speed, Player player) {
        TearDown();
        SetUp();
        const std::string dir = newFolder() + "/data";
        std::string error;
        EXPECT_TRUE(bot::prepareReplayFolder(dir, recording, error)) << error;
        EXPECT_TRUE(engine::SettingsStore::shared().open(dir));
        bot::Replayer replayer(recording, true);
        bool left = false;
        bot::Playback playback(replayer, [&] { left = true; });
        playback.start(1);
        battle(); // its set-up steps one at a time
        playback.setSpeed(speed);
        for (int tick = 0; !playback.finished() && !Director::getInstance()->isEnded() && tick < 100000; ++tick) {
            const uint64_t before = Director::getInstance()->getTotalSteps();
            player(playback, tick);
            step(1);
            const uint64_t ran = Director::getInstance()->getTotalSteps() - before;
            EXPECT_TRUE(ran == (playback.paused() ? 0u : static_cast<uint64_t>(playback.speed())) || playback.finished())
                << "tick " << tick << " ran " << ran;
        }
        EXPECT_FALSE(left);
        if (!replayer.finish()) return replayer.mismatchStep();
        EXPECT_TRUE(playback.finished());
        EXPECT_EQ(Director::getInstance()->getTotalSteps(), recording.endStep);
        step(10); // the last frame holds
        EXPECT_EQ(Director::getInstance()->getTotalSteps(), recording.endStep);
        EXPECT_EQ(bot::stateHash(), recording.endHash);
        return 0;
    }

private:
    std::vector<std::unique_ptr<testsupport::TempFolder>> m_folders;
};

TEST_F(ReplayTest, ABotRunReplaysToTheSameHashesAndAChangedInputIsCaughtAtItsStep) {
    const bot::Recording recording = record(1300);
    ASSERT_EQ(recording.hashes.size(), 3u); // after 600 and 1200 steps, and at the end
    ASSERT_EQ(recording.stepDigests.size(), recording.endStep); // a digest for every step
    ASSERT_GT(recording.inputs.size(), 1000u);
    EXPECT_EQ(replay(recording), 0u);

    // The finger went down a little to the left once, after the first stored hash (so the
    // aircraft, dragged from there, ends up further right): the state differs from the next
    // point of the drag on.
    using Kind = engine::HostInput::Kind;
    bot::Recording changed = recording;
    uint64_t firstMove = 0;
    for (size_t i = 0; i < changed.inputs.size(); ++i) {
        bot::RecordedInput& r = changed.inputs[i];
        if (r.step <= 700 || r.input.kind != Kind::TouchesBegan) continue;
        r.input.touches[0].location.x -= 20;
        for (size_t j = i + 1; j < changed.inputs.size() && !firstMove; ++j)
            if (changed.inputs[j].input.kind == Kind::TouchesMoved) firstMove = changed.inputs[j].step;
        break;
    }
    ASSERT_GT(firstMove, 700u);
    EXPECT_EQ(replay(changed), firstMove + 1);

    // One point moved in the middle of a drag: the aircraft is off for that step only, the next
    // point brings it back (what a hash every 600 steps missed).
    changed = recording;
    uint64_t moved = 0;
    for (size_t i = 1; i + 1 < changed.inputs.size(); ++i) {
        bot::RecordedInput& r = changed.inputs[i];
        if (r.step < 650 || r.input.kind != Kind::TouchesMoved || changed.inputs[i - 1].input.kind != Kind::TouchesMoved ||
            changed.inputs[i + 1].input.kind != Kind::TouchesMoved || changed.inputs[i + 1].step != r.step + 1)
            continue;
        r.input.touches[0].location.x += 3;
        moved = r.step;
        break;
    }
    ASSERT_GT(moved, 0u);
    EXPECT_EQ(replay(changed), moved + 1);
}

TEST_F(ReplayTest, KeysAndTheStickReplayToTheSameHashesAndTheTouchesTheyMakeAreNotRecorded) {
    using engine::Control;
    EXPECT_TRUE(engine::SettingsStore::shared().open(newFolder()));
    const std::string path = newFolder() + "/run.txt";
    bot::Recorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.start(path, bot::recordingHeader(5, "2026-01-01", {}, KESTROVA_ASSETS), error));
    BossBattleScene* b = battle();
    ASSERT_EQ(b->steering(), engine::FocusClient::Steering::Steer);
    const engine::Vec2 start = b->m_pMyPlane->planeWorldPosition();
    engine::pressControl(Control::Left);
    step(30);
    engine::releaseControl(Control::Left);
    step(1);
    EXPECT_LT(b->m_pMyPlane->planeWorldPosition().x, start.x - 100);
    engine::moveStick(engine::Vec2(0.5f, 0.75f));
    step(40);
    engine::moveStick(engine::Vec2());
    step(10);
    engine::pressControl(Control::Start); // the pause panel
    engine::releaseControl(Control::Start);
    step(5);
    EXPECT_TRUE(b->m_bPaused);
    engine::pressControl(Control::Accept); // RESUME
    engine::releaseControl(Control::Accept);
    step(5);
    EXPECT_FALSE(b->m_bPaused);
    engine::pressControl(Control::Right);
    step(700);
    engine::releaseControl(Control::Right);
    step(500);
    ASSERT_TRUE(recorder.finish());
    bot::Recording recording;
    ASSERT_TRUE(bot::readRecordingFile(path, recording, error)) << error;
    size_t controls = 0;
    for (const bot::RecordedInput& r : recording.inputs) {
        EXPECT_NE(r.input.kind, engine::HostInput::Kind::TouchesMoved); // the finger is made again
        EXPECT_NE(r.input.kind, engine::HostInput::Kind::KeyBack);     // and so is start's back key
        controls += r.input.kind != engine::HostInput::Kind::ViewSize;
    }
    EXPECT_EQ(controls, 10u);
    EXPECT_EQ(replay(recording), 0u);

    // Left let go later: the engine's finger goes on left in the step after the release, and
    // the aircraft it drags is elsewhere from the step after that.
    bot::Recording changed = recording;
    uint64_t released = 0;
    for (bot::RecordedInput& r : changed.inputs)
        if (r.input.kind == engine::HostInput::Kind::ControlReleased && r.input.text == "left") {
            released = r.step;
            r.step += 5;
        }
    ASSERT_GT(released, 0u);
    EXPECT_EQ(replay(changed), released + 2);
}

// Watching at 2x or 4x runs two or four of the same fixed steps per tick: the stored hashes all
// match, at every speed and across changes of speed and pauses. What the player does meanwhile
// (a tap on the battlefield, keys, the stick, a command, a resized window, the focus lost) is
// the playback's, never the recorded world's; a tap on a button of the strip works it.
TEST_F(ReplayTest, APlaybackAtAnySpeedReachesTheRecordedHashesWhateverThePlayerDoes) {
    const bot::Recording recording = record(1300);
    EXPECT_EQ(watch(recording, 2, [](bot::Playback&, int) {}), 0u);
    EXPECT_EQ(watch(recording, 4, [](bot::Playback&, int) {}), 0u);

    using engine::Control;
    const engine::Size view = Director::getInstance()->getWinSize();
    const auto tap = [](engine::Vec2 at, engine::Vec2 drag = engine::Vec2()) {
        engine::TouchDispatcher& touches = Director::getInstance()->getTouchDispatcher();
        touches.touchesBegan({{7, at}});
        touches.touchesMoved({{7, at + drag}});
        touches.touchesEnded({{7, at + drag}});
    };
    const uint64_t mismatch = watch(recording, 2, [&](bot::Playback& playback, int tick) {
        switch (tick) {
        case 20: tap(engine::Vec2(view.width / 2, view.height / 2), engine::Vec2(60, 0)); break; // no steering
        case 30: engine::pressControl(Control::Left); break;                // slower: 1x
        case 31: engine::releaseControl(Control::Left); break;
        case 40: EXPECT_EQ(playback.speed(), 1); engine::moveStick(engine::Vec2(1, 0)); break;
        case 41: engine::moveStick(engine::Vec2()); break;
        case 50: Director::getInstance()->getKeypadDispatcher().dispatchMenu(); break;
        case 60: engine::runHostCommand("shield"); break; // the S key: the battle is not told
        case 70: Director::getInstance()->setViewSize(engine::Size(300, 600), engine::Size(600, 1200)); break;
        case 80: engine::Application::enterBackground(); break; // the playback pauses
        case 81:
            EXPECT_TRUE(playback.paused());
            EXPECT_EQ(Director::getInstance()->getWinSize(), view);
            EXPECT_EQ(playback.liveViewPoints(), engine::Size(300, 600));
            break;
        case 120: tap(playback.buttonCentre(bot::Playback::Button::PlayPause)); break; // plays on
        case 121: EXPECT_FALSE(playback.paused()); tap(playback.buttonCentre(bot::Playback::Button::Speed4)); break;
        case 200: engine::pressControl(Control::Accept); break; // pauses
        case 201: engine::releaseControl(Control::Accept); break;
        case 240: EXPECT_TRUE(playback.paused()); engine::pressControl(Control::Start); break; // plays on
        case 241: engine::releaseControl(Control::Start); break;
        default: break;
        }
    });
    EXPECT_EQ(mismatch, 0u);
}

// Leaving is the strip's exit button or the back key; the recording feeds no more after it.
TEST_F(ReplayTest, APlaybackIsLeftByItsExitButtonOrTheBackKey) {
    const bot::Recording recording = record(700);
    for (bool byKey : {false, true}) {
        TearDown();
        SetUp();
        EXPECT_TRUE(engine::SettingsStore::shared().open(newFolder()));
        bot::Replayer replayer(recording, true);
        std::unique_ptr<bot::Playback> playback;
        playback = std::make_unique<bot::Playback>(replayer, [&] { playback.reset(); });
        playback->start(1);
        battle();
        playback->setSpeed(2);
        step(50);
        if (byKey) {
            Director::getInstance()->getKeypadDispatcher().dispatchBack();
        } else {
            const engine::Vec2 exit = playback->buttonCentre(bot::Playback::Button::Exit);
            Director::getInstance()->getTouchDispatcher().touchesBegan({{3, exit}});
        }
        EXPECT_EQ(playback, nullptr) << byKey;
        EXPECT_EQ(Director::getInstance()->getStepsPerTick(), 1);
        EXPECT_EQ(Director::getInstance()->getHostOverlay(), nullptr);
        const uint64_t steps = Director::getInstance()->getTotalSteps();
        step(5);
        EXPECT_EQ(Director::getInstance()->getTotalSteps(), steps + 5); // one step a tick again
    }
}

} // namespace
