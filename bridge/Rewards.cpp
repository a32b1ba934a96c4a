#include "bridge/Rewards.h"

#include <condition_variable>
#include <mutex>
#include <vector>

#include "app/Counters.h"
#include "app/GameGlobals.h"
#include "app/GameState.h"
#include "app/Lives.h"
#include "app/Practice.h"
#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/storage/SettingsStore.h"

namespace bridge {
namespace {

constexpr const char* kSuccess = "Purchase Success!";
constexpr const char* kRewarded = "Congrats! You've received 1000 diamonds!";

constexpr Product kProducts[] = {
    // code, diamonds, supports, shields, lives, message
    {1, 50000, 10, 10, 1, kSuccess}, {2, 150000, 15, 15, 3, kSuccess}, {3, 10000, 0, 0, 0, kSuccess},
    {4, 0, 0, 5, 0, kSuccess},       {5, 0, 5, 0, 0, kSuccess},        {6, 1000, 0, 0, 0, kRewarded},
};

RewardMessageScreen* s_purchaseScreen = nullptr;
RewardMessageScreen* s_videoScreen = nullptr;

// What one answer adds to the stocks.
struct Grant {
    int diamonds, supports, shields, lives;
};

// One answer the shell gave, numbered by its place in s_answers (from 1).
struct Answer {
    enum class State {
        Nothing,  // an unknown code: nothing to grant, so nothing to wait for
        Waiting,  // no data folder was open: granted once one is (grantWaitingAnswers)
        Flushed,  // granted and handed to the store as flush `ticket`
    };
    State state;
    Grant grant;
    uint64_t ticket = 0;
};

// Game thread writes, any thread reads: the answers and how many of them are known durable.
std::mutex s_answersMutex;
std::condition_variable s_answersChanged; // a new answer, or a waiting one was granted
std::vector<Answer> s_answers;
uint64_t s_durable = 0; // the first s_durable answers are on disk

// Adds `grant` to the globals and their keys, hands the state to the writer and tells the
// screens that show the stocks.
uint64_t apply(engine::SettingsStore& store, const Grant& grant) {
    const struct {
        int amount;
        int* global;
        const char* key;
    } stocks[] = {
        {grant.diamonds, &g_iDiamonds, "Diamonds"},
        {grant.supports, &g_iSupports, "SupportItemCount"},
        {grant.shields, &g_iShields, "ShieldItemCount"},
    };
    for (const auto& stock : stocks) {
        if (stock.amount) store.setInteger(stock.key, app::changeCounter(*stock.global, stock.amount));
    }
    if (grant.lives) app::gainLives(store, grant.lives); // the running battle's too, when one runs
    const uint64_t ticket = store.flush();
    engine::NotificationCenter::getInstance().postNotification(kGoodsGrantedEvent);
    return ticket;
}

// The shared store with its data folder open when one is known (the host may not have opened
// it yet); an empty path() when none is.
engine::SettingsStore& openStore() {
    engine::SettingsStore& store = engine::SettingsStore::shared();
    if (store.path().empty()) {
        const std::string& dir = engine::FileUtils::getInstance().getWritablePath();
        if (!dir.empty()) store.open(dir);
    }
    return store;
}

// Whether answers are granted now: a data folder is open and no practice runs (whatever a
// practice changes is put back at its end, and a purchase must not go with it).
bool canGrant(const engine::SettingsStore& store) {
    return !store.path().empty() && !app::isPracticeRunning();
}

// Grants the answers that came before a data folder was open or during a practice, on top of
// the stored state.
void grantWaitingAnswers(engine::SettingsStore& store) {
    if (!canGrant(store)) return;
    std::vector<size_t> waiting;
    {
        std::lock_guard<std::mutex> lock(s_answersMutex);
        for (size_t i = s_durable; i < s_answers.size(); ++i)
            if (s_answers[i].state == Answer::State::Waiting) waiting.push_back(i);
    }
    if (waiting.empty()) return;
    app::ensureGameStateLoaded(); // from the folder now open, not the empty state before it
    for (size_t i : waiting) {
        Grant grant;
        {
            std::lock_guard<std::mutex> lock(s_answersMutex);
            grant = s_answers[i].grant;
        }
        const uint64_t ticket = apply(store, grant);
        std::lock_guard<std::mutex> lock(s_answersMutex);
        s_answers[i].state = Answer::State::Flushed;
        s_answers[i].ticket = ticket;
    }
    s_answersChanged.notify_all();
}

// Takes one answer: grants it now when a data folder is open, else keeps it for later.
void take(const Grant* grant) {
    engine::SettingsStore& store = openStore();
    Answer answer{grant ? Answer::State::Waiting : Answer::State::Nothing, grant ? *grant : Grant{}};
    if (grant && canGrant(store)) {
        grantWaitingAnswers(store);
        app::ensureGameStateLoaded();
        answer.state = Answer::State::Flushed;
        answer.ticket = apply(store, *grant);
    }
    size_t number = 0;
    {
        std::lock_guard<std::mutex> lock(s_answersMutex);
        s_answers.push_back(answer);
        number = s_answers.size();
    }
    s_answersChanged.notify_all();
    if (answer.state == Answer::State::Waiting && app::isPracticeRunning())
        engine::log("rewards: a practice battle runs; answer %zu is granted when it ends", number);
    else if (answer.state == Answer::State::Waiting)
        engine::log("rewards: no data folder is open yet; answer %zu is granted once one is", number);
}

// Counts on from s_durable over the answers that are on disk. s_answersMutex held.
uint64_t countDurable() {
    const engine::SettingsStore& store = engine::SettingsStore::shared();
    while (s_durable < s_answers.size()) {
        const Answer& a = s_answers[s_durable];
        if (a.state == Answer::State::Waiting || (a.state == Answer::State::Flushed && !store.isWritten(a.ticket)))
            break;
        ++s_durable;
    }
    return s_durable;
}

} // namespace

const Product* findProduct(int code) {
    for (const Product& p : kProducts) {
        if (p.code == code) return &p;
    }
    return nullptr;
}

void setPurchaseScreen(RewardMessageScreen* screen) {
    s_purchaseScreen = screen;
}
void setVideoScreen(RewardMessageScreen* screen) {
    s_videoScreen = screen;
}

void clearPurchaseScreen(RewardMessageScreen* screen) {
    if (s_purchaseScreen == screen) s_purchaseScreen = nullptr;
}

void clearVideoScreen(RewardMessageScreen* screen) {
    if (s_videoScreen == screen) s_videoScreen = nullptr;
}

bool onIAPResponse(int code) {
    const Product* product = findProduct(code);
    if (!product) {
        take(nullptr);
        return false;
    }
    const Grant grant{product->diamonds, product->supports, product->shields, product->lives};
    take(&grant);
    if (s_purchaseScreen) s_purchaseScreen->showPurchaseMessage(*product);
    return true;
}

void onVideoResponse() {
    const Grant grant{kVideoRewardDiamonds, 0, 0, 0};
    take(&grant);
    if (s_videoScreen) s_videoScreen->showVideoRewardMessage();
}

void onDataFolderOpened() {
    grantWaitingAnswers(engine::SettingsStore::shared());
}

void onPracticeEnded() {
    grantWaitingAnswers(engine::SettingsStore::shared());
}

void writeAnswersAgain() {
    engine::SettingsStore& store = engine::SettingsStore::shared();
    if (store.path().empty()) return;
    grantWaitingAnswers(store);
    if (answersDurable() < answersTaken()) store.flush();
}

uint64_t answersTaken() {
    std::lock_guard<std::mutex> lock(s_answersMutex);
    return s_answers.size();
}

uint64_t answersDurable() {
    std::lock_guard<std::mutex> lock(s_answersMutex);
    return countDurable();
}

bool waitForDurableAnswers(uint64_t upTo, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::unique_lock<std::mutex> lock(s_answersMutex);
    for (;;) {
        if (countDurable() >= upTo) return true;
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now) +
                          std::chrono::milliseconds(1);
        if (s_durable < s_answers.size() && s_answers[s_durable].state == Answer::State::Flushed) {
            // Wait for the writer, without holding up the game thread's next answer.
            const uint64_t ticket = s_answers[s_durable].ticket;
            lock.unlock();
            engine::SettingsStore::shared().waitUntilWritten(ticket, left);
            lock.lock();
        } else {
            // An answer still waiting for a data folder, or not given yet.
            s_answersChanged.wait_for(lock, left);
        }
    }
}

void forgetAnswers() {
    std::lock_guard<std::mutex> lock(s_answersMutex);
    s_answers.clear();
    s_durable = 0;
}

} // namespace bridge
