// Handing work to the game thread: at once on the frame thread or inside the game lock, at the
// next frame while frames run, and on the caller under the lock when no frame comes.
#include "bridge/GameThread.h"

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

class GameThreadTest : public ::testing::Test {
protected:
    void TearDown() override {
        stopFrames();
        bridge::setFramesRunning(false);
    }
    // A frame thread running frames until stopFrames().
    void startFrames() {
        m_running = true;
        bridge::setFramesRunning(true);
        m_frames = std::thread([this] {
            while (m_running) {
                {
                    bridge::GameThreadScope scope;
                    bridge::beginFrame();
                    ++m_frameCount;
                }
                std::this_thread::sleep_for(2ms);
            }
        });
        while (m_frameCount == 0)
            std::this_thread::sleep_for(1ms);
        m_frameThread = m_frames.get_id();
    }
    void stopFrames() {
        m_running = false;
        if (m_frames.joinable()) m_frames.join();
    }
    std::thread m_frames;
    std::thread::id m_frameThread;
    std::atomic<bool> m_running{false};
    std::atomic<int> m_frameCount{0};
};

TEST_F(GameThreadTest, WithoutFramesWorkRunsOnTheCaller) {
    bridge::setFramesRunning(false);
    std::thread::id ranOn;
    bridge::runOnGameThread([&] { ranOn = std::this_thread::get_id(); });
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(GameThreadTest, WhileFramesRunWorkRunsOnTheFrameThreadBeforeReturning) {
    startFrames();
    for (int i = 0; i < 20; ++i) {
        std::thread::id ranOn;
        bool done = false;
        bridge::runOnGameThread([&] {
            ranOn = std::this_thread::get_id();
            done = true;
        });
        EXPECT_TRUE(done);
        EXPECT_EQ(ranOn, m_frameThread);
    }
}

TEST_F(GameThreadTest, WorkNeverOverlapsAFrame) {
    startFrames();
    std::atomic<int> inside{0};
    std::atomic<bool> overlap{false};
    std::vector<std::thread> callers;
    for (int t = 0; t < 4; ++t) {
        callers.emplace_back([&] {
            for (int i = 0; i < 25; ++i) {
                bridge::runOnGameThread([&] {
                    if (inside.fetch_add(1) != 0) overlap = true;
                    std::this_thread::sleep_for(100us);
                    inside.fetch_sub(1);
                });
            }
        });
    }
    for (std::thread& c : callers)
        c.join();
    EXPECT_FALSE(overlap);
}

TEST_F(GameThreadTest, WhenFramesStopTheCallerTakesOver) {
    startFrames();
    stopFrames(); // frames still "running" but none comes: the caller runs it after a wait
    std::thread::id ranOn;
    bridge::runOnGameThread([&] { ranOn = std::this_thread::get_id(); });
    EXPECT_EQ(ranOn, std::this_thread::get_id());

    // A pause while a caller waits releases it at once.
    startFrames();
    std::optional<bridge::GameThreadScope> held;
    held.emplace(); // blocks the frames
    std::atomic<bool> done{false};
    std::thread caller([&] { bridge::runOnGameThread([&] { done = true; }); });
    std::this_thread::sleep_for(20ms);
    EXPECT_FALSE(done);
    bridge::setFramesRunning(false);
    held.reset();
    caller.join();
    EXPECT_TRUE(done);
}

TEST_F(GameThreadTest, InsideTheGameLockWorkRunsAtOnce) {
    startFrames();
    bridge::GameThreadScope scope;
    bool done = false;
    bridge::runOnGameThread([&] { done = true; });
    EXPECT_TRUE(done);
}

} // namespace
