// How the bot spends its diamonds, as a sensible player would: upgrades that keep it alive and
// hitting harder first, weighed against their price, and nothing it cannot pay.
#pragma once

namespace bot {

// The upgrade row (1..6, as the upgrade screen numbers them) worth buying now with the diamonds
// there are, or 0 when none is. Once the next plane for sale is within reach the bot saves for
// it and buys no upgrade.
int nextUpgrade();

// The plane to fly: the strongest one unlocked.
int planeToFly();
// The plane to buy now (4, 5 or 6): the cheapest one for sale that is stronger than every
// plane unlocked, when the diamonds pay for it; else 0.
int planeToBuy();

} // namespace bot
