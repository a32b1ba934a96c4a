// Every change of a stored or shown counter (diamonds, score, stocks, lives, kills, prices paid)
// goes through here: the result saturates at INT_MAX and never goes below zero, so neither a
// huge stored value nor a large price can wrap it.
#pragma once

namespace app {

// value + delta, held to 0..INT_MAX.
int addToCounter(int value, long long delta);

// Changes `counter` in place the same way and returns its new value.
inline int changeCounter(int& counter, long long delta) {
    counter = addToCounter(counter, delta);
    return counter;
}

} // namespace app
