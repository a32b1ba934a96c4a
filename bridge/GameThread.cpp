#include "bridge/GameThread.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace bridge {
namespace {

struct Task {
    std::function<void()> work;
    bool done = false;
};

// How long a caller waits for the frame thread before it runs the work itself.
constexpr auto kFrameWait = std::chrono::milliseconds(500);

std::recursive_mutex s_gameLock;
thread_local int t_scopeDepth = 0;

std::mutex s_queueMutex; // guards everything below; never held while taking the game lock
std::condition_variable s_queueCond;
std::deque<std::shared_ptr<Task>> s_queue;
std::thread::id s_frameThread;
bool s_framesRunning = false;

// Game lock held: runs every queued task.
void runQueued() {
    std::unique_lock<std::mutex> lock(s_queueMutex);
    while (!s_queue.empty()) {
        std::shared_ptr<Task> task = s_queue.front();
        s_queue.pop_front();
        lock.unlock();
        task->work();
        lock.lock();
        task->done = true;
        s_queueCond.notify_all();
    }
}

} // namespace

GameThreadScope::GameThreadScope() {
    s_gameLock.lock();
    ++t_scopeDepth;
}

GameThreadScope::~GameThreadScope() {
    --t_scopeDepth;
    s_gameLock.unlock();
}

void beginFrame() {
    {
        std::lock_guard<std::mutex> lock(s_queueMutex);
        s_frameThread = std::this_thread::get_id();
    }
    runQueued();
}

void setFramesRunning(bool running) {
    std::lock_guard<std::mutex> lock(s_queueMutex);
    s_framesRunning = running;
    s_queueCond.notify_all();
}

void runOnGameThread(const std::function<void()>& work) {
    if (t_scopeDepth > 0) {
        work();
        return;
    }
    std::unique_lock<std::mutex> lock(s_queueMutex);
    if (!s_framesRunning || s_frameThread == std::this_thread::get_id()) {
        lock.unlock();
        GameThreadScope scope;
        work();
        return;
    }
    auto task = std::make_shared<Task>();
    task->work = work;
    s_queue.push_back(task);
    while (!task->done) {
        s_queueCond.wait_for(lock, kFrameWait, [&] { return task->done || !s_framesRunning; });
        if (!task->done) {
            // No frame is coming soon: run the queue here, excluded from game code by the lock.
            lock.unlock();
            {
                GameThreadScope scope;
                runQueued();
            }
            lock.lock();
        }
    }
}

} // namespace bridge
