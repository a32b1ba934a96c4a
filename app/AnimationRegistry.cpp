/*
 * Expands a compact table of rows into the full list of named frame sequences and hands each one
 * to the engine as an animation. buildRegistry walks kRows, picks the numbers each row stands for,
 * and calls expand to turn one row and number into a name, frame names and a delay.
 * animationRegistry keeps that list, and registerAnimations resolves its frame names through the
 * sprite-frame cache. The sprite sheets must therefore be in that cache before registerAnimations
 * runs, while the list itself can be read without them.
 */
#include "app/AnimationRegistry.h"

#include "engine/assets/Animation.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/base/StringFormat.h"

namespace app {
namespace {

// What fills the frame-name format of a row.
enum class Frames {
    Index,          // (k) for each frame number k
    NumberAndIndex, // (n - 1, k): the first %d is the animation's number n minus one
    Still,          // (n - 1) alone, the same frame `count` times (a timed pause before a morph)
};

// One row of the registry. Rows without a number have nFirst = nLast = 0 and a plain name.
// Frame numbers run from kFirst to kLast, counting down when kFirst > kLast.
struct Row {
    // A format with one %d when the row has numbers, otherwise used as it stands. The result is
    // the cache key, so rows that share a format, such as the "Level%d Plane4 Transform" rows,
    // must cover different numbers.
    const char* name;
    int nFirst, nLast;
    // Only numbered rows look at this. ChildPlane runs 1 to 6 with 4 skipped, which gives five
    // animations: 1, 2, 3, 5 and 6.
    int nSkipped; // a number of the range that has no animation (0: none)
    // The number of %d fields must agree with `frames`: one for Index and Still, two for
    // NumberAndIndex. The format reaches engine::format as a plain pointer from the table, so
    // check this by hand when editing a row.
    const char* frame;
    Frames frames;
    // Both ends are included, so 0 and 10 mean eleven frames. Still rows ignore these two fields.
    int kFirst, kLast;
    float delay;
};

// Still rows use a delay of 0.2, so six repeats hold the picture for 1.2 seconds, as long as the
// six-frame morphs (0 to 5 at 0.2) of the other levels.
constexpr int kStillCount = 6;

// Registration order is row order, numbers ascending within a row.
constexpr Row kRows[] = {
    {"Boss%dAnimation1", 1, 12, 0, "boss%d_1_%d.png", Frames::NumberAndIndex, 0, 1, 0.25f},
    {"Boss%dTransform1", 1, 2, 0, "boss%d_transform1_%d.png", Frames::NumberAndIndex, 0, 1, 0.25f},
    {"Boss3Transform1", 0, 0, 0, "boss2_transform1_%d.png", Frames::Index, 0, 10, 0.15f},
    {"Boss4Transform1", 0, 0, 0, "boss3_transform1_%d.png", Frames::Index, 0, 2, 0.15f},
    {"Boss5Transform1", 0, 0, 0, "boss4_transform1_%d.png", Frames::Index, 0, 9, 0.15f},
    {"Boss6Transform1", 0, 0, 0, "boss5_transform1_%d.png", Frames::Index, 0, 10, 0.15f},
    {"Boss7Transform1", 0, 0, 0, "boss6_transform1_%d.png", Frames::Index, 0, 4, 0.25f},
    {"Boss8Transform1", 0, 0, 0, "boss7_transform1_%d.png", Frames::Index, 0, 5, 0.25f},
    {"Boss9Transform1", 0, 0, 0, "boss8_transform1_%d.png", Frames::Index, 0, 5, 0.25f},
    {"Boss10Transform1", 0, 0, 0, "boss9_transform1_%d.png", Frames::Index, 0, 7, 0.2f},
    {"Boss11Transform1", 0, 0, 0, "boss10_transform1_%d.png", Frames::Index, 0, 6, 0.2f},
    {"Boss12Transform1", 0, 0, 0, "boss11_transform1_%d.png", Frames::Index, 0, 10, 0.2f},
    {"Boss1LeftTransform2", 0, 0, 0, "boss0_transform2_%d.png", Frames::Index, 0, 1, 0.25f},
    {"Boss3LeftTransform2", 0, 0, 0, "boss2_transform2_%d.png", Frames::Index, 0, 2, 0.15f},
    {"Boss5LeftTransform2", 0, 0, 0, "boss4_transform2_%d.png", Frames::Index, 0, 3, 0.25f},
    {"Boss7LeftTransform2", 0, 0, 0, "boss6_transform2_%d.png", Frames::Index, 0, 1, 0.25f},
    {"Boss9LeftTransform2", 0, 0, 0, "boss8_transform2_%d.png", Frames::Index, 0, 2, 0.25f},
    {"Boss1RightTransform2", 0, 0, 0, "boss0_transform2_%d.png", Frames::Index, 2, 3, 0.25f},
    {"Boss3RightTransform2", 0, 0, 0, "boss2_transform2_%d.png", Frames::Index, 3, 5, 0.15f},
    {"Boss5RightTransform2", 0, 0, 0, "boss4_transform2_%d.png", Frames::Index, 4, 7, 0.25f},
    {"Boss7RightTransform2", 0, 0, 0, "boss6_transform2_%d.png", Frames::Index, 2, 3, 0.25f},
    {"Boss9RightTransform2", 0, 0, 0, "boss8_transform2_%d.png", Frames::Index, 3, 5, 0.25f},
    {"Boss%dAnimation2", 1, 12, 0, "boss%d_2_%d.png", Frames::NumberAndIndex, 0, 1, 0.25f},
    {"ChildPlane%d Animation", 1, 6, 4, "plane%d_child_%d.png", Frames::NumberAndIndex, 0, 1, 0.1f},
    {"MyPlane%d Left Animation", 1, 6, 0, "plane%d_%d.png", Frames::NumberAndIndex, 0, 1, 0.15f},
    {"MyPlane%d Stop Animation", 1, 6, 0, "plane%d_%d.png", Frames::NumberAndIndex, 2, 3, 0.15f},
    {"MyPlane%d Right Animation", 1, 6, 0, "plane%d_%d.png", Frames::NumberAndIndex, 4, 5, 0.15f},
    {"MyPlane%d Transform Animation", 1, 3, 0, "transform_plane%d_%d.png", Frames::NumberAndIndex, 0, 5, 0.15f},
    {"MyPlane%d Reverse Transform Animation", 1, 3, 0, "transform_plane%d_%d.png", Frames::NumberAndIndex, 5, 0,
     0.15f},
    {"MyPlane%d Max Left Animation", 1, 3, 0, "max_plane%d_%d.png", Frames::NumberAndIndex, 0, 1, 0.15f},
    {"MyPlane%d Max Stop Animation", 1, 3, 0, "max_plane%d_%d.png", Frames::NumberAndIndex, 2, 3, 0.15f},
    {"MyPlane%d Max Right Animation", 1, 3, 0, "max_plane%d_%d.png", Frames::NumberAndIndex, 4, 5, 0.15f},
    {"Level%d Plane0 Transform", 3, 3, 0, "level%d_enemy_plane0_%d.png", Frames::NumberAndIndex, 0, 4, 0.04f},
    {"Level%d Plane3 Transform", 1, 1, 0, "level%d_enemy_plane3_0.png", Frames::Still, 0, 0, 0.2f},
    {"Level%d Plane3 Transform", 2, 2, 0, "level%d_enemy_plane3_%d.png", Frames::NumberAndIndex, 0, 5, 0.2f},
    {"Level%d Plane4 Transform", 1, 1, 0, "level%d_enemy_plane4_0.png", Frames::Still, 0, 0, 0.2f},
    {"Level%d Plane4 Transform", 2, 2, 0, "level%d_enemy_plane3_%d.png", Frames::NumberAndIndex, 0, 5, 0.2f},
    {"Level%d Plane4 Transform", 3, 3, 0, "level%d_enemy_plane4_0.png", Frames::Still, 0, 0, 0.2f},
    {"Level%d Plane5 Transform", 1, 1, 0, "level%d_enemy_plane5_0.png", Frames::Still, 0, 0, 0.2f},
    {"Level%d Plane5 Transform", 2, 2, 0, "level%d_enemy_plane3_%d.png", Frames::NumberAndIndex, 0, 5, 0.2f},
    {"Level%d Plane5 Transform", 3, 3, 0, "level%d_enemy_plane4_%d.png", Frames::NumberAndIndex, 0, 5, 0.2f},
    {"Level%d Plane6 Transform", 1, 2, 0, "level%d_enemy_plane6_%d.png", Frames::NumberAndIndex, 0, 5, 0.2f},
    {"Explosion0", 0, 0, 0, "explosion1_%d.png", Frames::Index, 0, 6, 0.05f},
    {"Explosion1", 0, 0, 0, "explosion2_%d.png", Frames::Index, 0, 9, 0.05f},
    {"Explosion2", 0, 0, 0, "explosion3_%d.png", Frames::Index, 0, 7, 0.05f},
    {"Diamond Animation0", 0, 0, 0, "diamond0_%d.png", Frames::Index, 0, 3, 0.1f},
    {"Diamond Animation1", 0, 0, 0, "diamond1_%d.png", Frames::Index, 0, 3, 0.1f},
    {"Diamond Animation2", 0, 0, 0, "diamond2_%d.png", Frames::Index, 0, 3, 0.1f},
    {"ThunderAnimation", 0, 0, 0, "thunder_%d.png", Frames::Index, 0, 2, 0.15f},
    {"BossSupportShootingAnimation", 0, 0, 0, "boss_support_bullet_%d.png", Frames::Index, 0, 2, 0.15f},
};

// Builds the entry of one row for the number n, where 0 means the row has no number and its name
// is copied unformatted. For the "Boss%dAnimation1" row and n = 3 the name is Boss3Animation1 and
// the frames are boss2_1_0.png and boss2_1_1.png, because picture names count from zero.
AnimationEntry expand(const Row& row, int n) {
    AnimationEntry entry{n ? engine::format(row.name, n) : std::string(row.name), {}, row.delay};
    // Handled apart from the loop below, since kFirst and kLast are both 0 here and would yield a
    // single frame. Level 1 of Plane3 repeats level0_enemy_plane3_0.png six times.
    if (row.frames == Frames::Still) {
        for (int i = 0; i < kStillCount; ++i) entry.frames.push_back(engine::format(row.frame, n - 1));
        return entry;
    }
    // The reverse transform rows run from 5 to 0, so the step is -1 and the frames come out as 5,
    // 4, 3, 2, 1, 0. Equal ends take +1 and stop after one frame.
    const int dir = row.kFirst <= row.kLast ? 1 : -1;
    for (int k = row.kFirst;; k += dir) {
        entry.frames.push_back(row.frames == Frames::Index ? engine::format(row.frame, k)
                                                          : engine::format(row.frame, n - 1, k));
        // Tested after the frame is added so that kLast is included. Stepping by one from kFirst
        // towards kLast always meets it exactly, so the same test serves both directions.
        if (k == row.kLast) break;
    }
    return entry;
}

std::vector<AnimationEntry> buildRegistry() {
    std::vector<AnimationEntry> all;
    for (const Row& row : kRows) {
        // A row without a number has the range 0 to 0, so the body runs once with n = 0.
        for (int n = row.nFirst; n <= row.nLast; ++n) {
            // The n != 0 test matters: plain rows have both n and nSkipped at 0 and would
            // otherwise all be dropped.
            if (n != 0 && n == row.nSkipped) continue;
            all.push_back(expand(row, n));
        }
    }
    return all;
}

} // namespace

// The list is built on the first call and kept until the process ends, so callers may hold on to
// the reference.
const std::vector<AnimationEntry>& animationRegistry() {
    static const std::vector<AnimationEntry> registry = buildRegistry();
    return registry;
}

void registerAnimations() {
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    for (const AnimationEntry& entry : animationRegistry()) {
        std::vector<engine::SpriteFrame*> list;
        list.reserve(entry.frames.size());
        // Each lookup result is added unchecked, so the list keeps one slot per name and a missing
        // picture does not shift the timing of the later ones.
        for (const std::string& name : entry.frames) list.push_back(frames.spriteFrameByName(name));
        engine::Animation* animation = engine::Animation::create(list, entry.delay);
        animation->setRestoreOriginalFrame(true);
        engine::AnimationCache::getInstance().addAnimation(animation, entry.name);
    }
}

} // namespace app
