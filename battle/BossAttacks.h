// The boss attack patterns: one name per pattern timer and sequence volley of EnemyPlane, and
// one for the family 1 fans of the shooting timer. EnemyPlane::bossVolley gives the bullets of
// one run of a pattern (BossAttacksVolleys.cpp); BossAttacks.cpp runs the shooting-timer cycles
// and the bursts.
#pragma once

enum class BossPattern : int {
    Fan1, // family 1, shooting-timer steps 1..4 (phase = the step)
    B1_1,
    B1_2,
    B1_3,
    B1_4,
    B1_5,
    B2_1,
    B2_2,
    B2_3,
    B2_4,
    B2_5,
    B3_1_1,
    B3_1_2,
    B3_1_3,
    B3_1_4,
    B3_1_5_1,
    B3_1_5_2,
    B3_1_6,
    B3_2_1,
    B3_2_2,
    B3_2_3,
    B3_2_4,
    B3_2_5,
    B3_2_6,
    B4_1_1,
    B4_1_2,
    B4_1_3,
    B4_1_4,
    B4_2_1,
    B4_2_2,
    B4_2_3,
    B4_2_4,
    B5_1_1,
    B5_1_2,
    B5_1_3,
    B5_2_1,
    B5_2_2,
    B5_2_3,
    B6_1_1,
    B6_1_2,
    B6_1_3,
    B6_1_4,
    B6_1_5,
    B6_2_1,
    B6_2_4,
    Count
};
