/*
 * Hands every caller the same counters, created on first use.
 */
#include "app/RunStats.h"

RunStats& runStats() {
    static RunStats stats;
    return stats;
}
