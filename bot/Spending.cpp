#include "bot/Spending.h"

#include "app/GameGlobals.h"
#include "screens/PlaneUpgradeScene.h"
#include "screens/SelectPlaneScene.h"

namespace bot {
namespace {

// How much a level of each row is worth to the bot, per diamond it costs: the main gun and
// the wingmen hit harder, the shield level is a stock of shields at every start, diamond gain
// pays for the rest; max mode and the support squadron help less.
constexpr struct {
    int row;
    double weight;
} kWeights[] = {
    {3, 1.0}, // main gun
    {2, 1.0}, // wingmen
    {5, 0.9}, // shield
    {1, 0.7}, // diamond gain
    {4, 0.4}, // max mode
    {6, 0.3}, // support
};

// The planes from the strongest down, as the bot finds them flying fresh profiles through every
// level (bench/battle-grid.sh).
constexpr int kPlanesByStrength[] = {6, 5, 4, 3, 1, 2};
// Savings for the next plane start at this share of its price.
constexpr double kSaveFrom = 0.6;

bool unlocked(int plane) {
    return g_bMyPlaneUnLockState[plane - 1];
}

// The cheapest plane for sale (4, 5, 6) that is stronger than every unlocked one, or 0.
int nextPlaneForSale() {
    int next = 0;
    for (int plane : kPlanesByStrength) {
        if (unlocked(plane)) break; // the rest are weaker than one the bot has
        const int price = SelectPlaneScene::price(plane);
        if (price > 0 && (!next || price < SelectPlaneScene::price(next))) next = plane;
    }
    return next;
}

} // namespace

int planeToFly() {
    for (int plane : kPlanesByStrength)
        if (unlocked(plane)) return plane;
    return 1;
}

int planeToBuy() {
    const int plane = nextPlaneForSale();
    return plane && g_iDiamonds > SelectPlaneScene::price(plane) ? plane : 0;
}

int nextUpgrade() {
    if (const int plane = nextPlaneForSale(); plane && g_iDiamonds >= kSaveFrom * SelectPlaneScene::price(plane))
        return 0;
    int best = 0;
    double bestValue = 0;
    for (const auto& w : kWeights) {
        const int price = PlaneUpgradeScene::price(w.row, PlaneUpgradeScene::levelOfRow(w.row));
        if (price <= 0 || g_iDiamonds <= price) continue; // at the maximum, or not affordable
        // With one aircraft left for every battle, a shield at each start is worth the most.
        const double weight = w.row == 5 && g_iPlaneLife <= 1 ? 2 * w.weight : w.weight;
        const double value = weight / price;
        if (value > bestValue) {
            bestValue = value;
            best = w.row;
        }
    }
    return best;
}

} // namespace bot
