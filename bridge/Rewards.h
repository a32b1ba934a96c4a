// What the shell's two answers grant: a store purchase (product codes 1 to 6) and a watched
// rewarded video (1000 diamonds). A grant is applied to the globals and written durably to the
// settings store before it returns, whether or not a screen that shows the message is alive:
// the shell acknowledges the purchase to the store only after the answer returns. A grant that
// arrives before the game state was loaded loads it first, so it adds to the stored progress
// instead of overwriting it with in-memory zeros. Game thread only (see bridge/GameThread.h).
#pragma once

namespace bridge {

// One product code and what it adds.
struct Product {
    int code;
    int diamonds;
    int supports;
    int shields;
    int lives;
    const char* message;
};

// The product with this code, or nullptr for codes the game does not sell.
const Product* findProduct(int code);

// A screen that shows the message of an answer. The shop registers for purchases and the main
// menu for videos when they are created, and unregister when they are destroyed, so an answer
// never reaches a screen that is gone.
class RewardMessageScreen {
public:
    virtual ~RewardMessageScreen() = default;
    // The message after a purchase was granted (the product's text).
    virtual void showPurchaseMessage(const Product&) {}
    // The message after a video reward was granted.
    virtual void showVideoRewardMessage() {}
};
void setPurchaseScreen(RewardMessageScreen* screen);
void setVideoScreen(RewardMessageScreen* screen);
// Clears the slot only when it still holds `screen` (a newer screen may have taken it).
void clearPurchaseScreen(RewardMessageScreen* screen);
void clearVideoScreen(RewardMessageScreen* screen);

// The answer to a purchase: grants the product, stores it and syncs it to disk, then lets the
// registered shop show its message. Unknown codes change nothing. Returns whether it granted.
bool onIAPResponse(int code);
// The answer to a watched video: +1000 diamonds, stored and synced, then the main menu's message.
void onVideoResponse();

constexpr int kVideoRewardDiamonds = 1000;

} // namespace bridge
