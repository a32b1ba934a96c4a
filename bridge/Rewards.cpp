#include "bridge/Rewards.h"

#include <climits>

#include "app/GameGlobals.h"
#include "app/GameState.h"
#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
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

// A stock that is already huge (a hand-edited file) stops at INT_MAX instead of overflowing.
void add(int& stock, int amount) {
    stock = stock > INT_MAX - amount ? INT_MAX : stock + amount;
}

// The store and the state a grant adds to: the data folder is opened if the host has not done
// it yet, and the state is loaded unless the loading screen has loaded it.
engine::SettingsStore& preparedStore() {
    engine::SettingsStore& store = engine::SettingsStore::shared();
    if (store.path().empty()) {
        const std::string& dir = engine::FileUtils::getInstance().getWritablePath();
        if (dir.empty() || !store.open(dir))
            engine::log("rewards: no data folder is open; the grant is kept in memory only");
    }
    app::ensureGameStateLoaded();
    return store;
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
    if (!product) return false;
    engine::SettingsStore& store = preparedStore();
    if (product->diamonds) {
        add(g_iDiamonds, product->diamonds);
        store.setInteger("Diamonds", g_iDiamonds);
    }
    if (product->supports) {
        add(g_iSupports, product->supports);
        store.setInteger("SupportItemCount", g_iSupports);
    }
    if (product->shields) {
        add(g_iShields, product->shields);
        store.setInteger("ShieldItemCount", g_iShields);
    }
    if (product->lives) {
        add(g_iLife, product->lives);
        store.setInteger("PlaneLife", g_iLife);
    }
    store.flushSync();
    if (s_purchaseScreen) s_purchaseScreen->showPurchaseMessage(*product);
    return true;
}

void onVideoResponse() {
    engine::SettingsStore& store = preparedStore();
    add(g_iDiamonds, kVideoRewardDiamonds);
    store.setInteger("Diamonds", g_iDiamonds);
    store.flushSync();
    if (s_videoScreen) s_videoScreen->showVideoRewardMessage();
}

} // namespace bridge
