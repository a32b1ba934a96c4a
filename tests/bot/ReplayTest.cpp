// Recording a bot-flown battle and playing it back in the same process: the replay reaches the
// same state hashes with no bot, and a recording that was changed is caught at the first stored
// hash after the change. (tests/bot/RunModesTest.cpp replays whole runs of the binary.)
#include <memory>
#include <vector>

#include "bot/Bot.h"
#include "bot/Pilot.h"
#include "bot/Replay.h"
#include "bot/Session.h"
#include "bot/StateHash.h"
#include "battle/MyPlane.h"
#include "engine/core/Controls.h"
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

private:
    std::vector<std::unique_ptr<testsupport::TempFolder>> m_folders;
};

TEST_F(ReplayTest, ABotRunReplaysToTheSameHashesAndAChangedInputIsCaught) {
    const bot::Recording recording = record(1300);
    ASSERT_EQ(recording.hashes.size(), 2u); // after 600 and 1200 steps
    ASSERT_GT(recording.inputs.size(), 1000u);
    EXPECT_EQ(replay(recording), 0u);

    // The finger went down a little to the left once, after the first stored hash (so the
    // aircraft, dragged from there, ends up further right).
    bot::Recording changed = recording;
    for (bot::RecordedInput& r : changed.inputs) {
        if (r.step > 700 && r.input.kind == engine::HostInput::Kind::TouchesBegan) {
            r.input.touches[0].location.x -= 20;
            break;
        }
    }
    EXPECT_EQ(replay(changed), 1200u);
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

    // Left let go later: the aircraft is elsewhere at the first stored hash.
    bot::Recording changed = recording;
    for (bot::RecordedInput& r : changed.inputs)
        if (r.input.kind == engine::HostInput::Kind::ControlReleased && r.input.text == "left") r.step += 5;
    EXPECT_EQ(replay(changed), 600u);
}

} // namespace
