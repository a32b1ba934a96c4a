// What the shell's two answers grant: a store purchase (product codes 1 to 6) and a watched
// rewarded video (1000 diamonds), whether or not a screen that shows the message is alive.
//
// Durability. An answer is applied to the globals and handed to the settings store at once;
// the disk write happens on the store's writer thread, so the game thread never waits for a
// sync. The shell acknowledges a purchase to the store only once its goods are on disk, which
// it learns from answersDurable() / waitForDurableAnswers(): answers are numbered 1, 2, 3, ... in
// the order they are taken (each onIAPResponse or onVideoResponse call, an unknown code too),
// and "durable up to N" means the goods of answers 1 to N are on disk. A write that fails (a
// full disk, a read-only folder) keeps the goods in memory; the store logs the failure once and
// writes them again at every later flush and at pause (writeAnswersAgain).
//
// An answer that arrives during a practice battle waits likewise until the practice ends (its end
// puts the whole state back). An answer that arrives before a data folder is open (before the
// shell told the library its paths) waits: once the host opens the folder (onDataFolderOpened), or at the next answer, it
// is added to the stored state, so it neither is lost nor overwrites the stored progress. An
// answer that arrives before the game state was loaded loads it first, for the same reason.
//
// Screens that show diamonds, stocks or lives (the upgrade screen, the achievements, the battle
// HUD) observe kGoodsGrantedEvent while they are up: an answer may come long after the shop that
// asked for it has closed.
//
// Game thread only (see bridge/GameThread.h), except the three functions marked "any thread".
#pragma once
#include <chrono>
#include <cstdint>

namespace bridge {

// Posted through the engine's notification centre once an answer's goods were added to the
// stocks (and handed to the store).
inline constexpr const char* kGoodsGrantedEvent = "bridge_goods_granted";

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

// The answer to a purchase: grants the product and hands it to the store, then lets the
// registered shop show its message. Unknown codes change nothing. Returns whether it granted.
bool onIAPResponse(int code);
// The answer to a watched video: +1000 diamonds, stored, then the main menu's message.
void onVideoResponse();

// The host opened the data folder: answers that were waiting for one are granted now.
void onDataFolderOpened();
// A practice battle ended (app/Practice.h): the answers that came while it ran, held so that its
// end would not take them back, are granted now.
void onPracticeEnded();
// The host goes to the background: answers not yet on disk are written again (the host then
// waits for the store's writes).
void writeAnswersAgain();

// The number of answers taken so far in this process. Any thread.
uint64_t answersTaken();
// The largest N such that the goods of answers 1 to N are on disk. Any thread.
uint64_t answersDurable();
// Blocks until answersDurable() >= upTo or `timeout` has passed; returns whether it got there.
// Any thread except the game thread, which it would stop (the write it waits for may need a
// flush or a pause on the game thread to be tried again).
bool waitForDurableAnswers(uint64_t upTo, std::chrono::milliseconds timeout);
// Forgets every answer taken (tests that start from a fresh process; the numbers restart at 1).
void forgetAnswers();

constexpr int kVideoRewardDiamonds = 1000;

} // namespace bridge
