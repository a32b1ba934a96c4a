// The animation registry: names, frame lists and delays, what is deliberately absent, and what
// registration puts into the animation cache.
#include "app/AnimationRegistry.h"

#include <cstdio>
#include <map>
#include <set>

#include "engine/assets/Animation.h"
#include "engine/assets/SpriteFrame.h"
#include "tests/app/GameTestSupport.h"

namespace {

using Frames = std::vector<std::string>;

// Walks the registry and returns the first entry whose name matches exactly, or nullptr, which the
// tests use to prove both presence and absence. The result points into the container
// animationRegistry() hands out, so it is good only as long as that container lives and is not
// changed.
const app::AnimationEntry* find(const std::string& name) {
    for (const app::AnimationEntry& entry : app::animationRegistry())
        if (entry.name == name) return &entry;
    return nullptr;
}

// One registry row spelled out by hand. The frames are compared as a vector, so their order and
// repeats count as much as their names.
struct Expected {
    const char* name;
    Frames frames;
    // The time of a single frame, not of the whole animation: six frames at 0.2 last 1.2.
    float delay;
};

// One or two members of every family, spelled out.
const Expected kExpected[] = {
    {"Boss1Animation1", {"boss0_1_0.png", "boss0_1_1.png"}, 0.25f},
    {"Boss12Animation1", {"boss11_1_0.png", "boss11_1_1.png"}, 0.25f},
    {"Boss1Transform1", {"boss0_transform1_0.png", "boss0_transform1_1.png"}, 0.25f},
    {"Boss2Transform1", {"boss1_transform1_0.png", "boss1_transform1_1.png"}, 0.25f},
    {"Boss3Transform1", {"boss2_transform1_0.png", "boss2_transform1_1.png", "boss2_transform1_2.png",
                         "boss2_transform1_3.png", "boss2_transform1_4.png", "boss2_transform1_5.png",
                         "boss2_transform1_6.png", "boss2_transform1_7.png", "boss2_transform1_8.png",
                         "boss2_transform1_9.png", "boss2_transform1_10.png"}, 0.15f},
    {"Boss4Transform1", {"boss3_transform1_0.png", "boss3_transform1_1.png", "boss3_transform1_2.png"}, 0.15f},
    {"Boss7Transform1", {"boss6_transform1_0.png", "boss6_transform1_1.png", "boss6_transform1_2.png",
                         "boss6_transform1_3.png", "boss6_transform1_4.png"}, 0.25f},
    {"Boss10Transform1", {"boss9_transform1_0.png", "boss9_transform1_1.png", "boss9_transform1_2.png",
                          "boss9_transform1_3.png", "boss9_transform1_4.png", "boss9_transform1_5.png",
                          "boss9_transform1_6.png", "boss9_transform1_7.png"}, 0.2f},
    {"Boss1LeftTransform2", {"boss0_transform2_0.png", "boss0_transform2_1.png"}, 0.25f},
    {"Boss1RightTransform2", {"boss0_transform2_2.png", "boss0_transform2_3.png"}, 0.25f},
    {"Boss3RightTransform2", {"boss2_transform2_3.png", "boss2_transform2_4.png", "boss2_transform2_5.png"}, 0.15f},
    {"Boss5LeftTransform2", {"boss4_transform2_0.png", "boss4_transform2_1.png", "boss4_transform2_2.png",
                             "boss4_transform2_3.png"}, 0.25f},
    {"Boss5RightTransform2", {"boss4_transform2_4.png", "boss4_transform2_5.png", "boss4_transform2_6.png",
                              "boss4_transform2_7.png"}, 0.25f},
    {"Boss9RightTransform2", {"boss8_transform2_3.png", "boss8_transform2_4.png", "boss8_transform2_5.png"}, 0.25f},
    {"Boss6Animation2", {"boss5_2_0.png", "boss5_2_1.png"}, 0.25f},
    {"ChildPlane1 Animation", {"plane0_child_0.png", "plane0_child_1.png"}, 0.1f},
    {"ChildPlane6 Animation", {"plane5_child_0.png", "plane5_child_1.png"}, 0.1f},
    {"MyPlane1 Left Animation", {"plane0_0.png", "plane0_1.png"}, 0.15f},
    {"MyPlane4 Stop Animation", {"plane3_2.png", "plane3_3.png"}, 0.15f},
    {"MyPlane6 Right Animation", {"plane5_4.png", "plane5_5.png"}, 0.15f},
    {"MyPlane2 Transform Animation", {"transform_plane1_0.png", "transform_plane1_1.png", "transform_plane1_2.png",
                                      "transform_plane1_3.png", "transform_plane1_4.png", "transform_plane1_5.png"},
     0.15f},
    {"MyPlane3 Reverse Transform Animation",
     {"transform_plane2_5.png", "transform_plane2_4.png", "transform_plane2_3.png", "transform_plane2_2.png",
      "transform_plane2_1.png", "transform_plane2_0.png"}, 0.15f},
    {"MyPlane1 Max Left Animation", {"max_plane0_0.png", "max_plane0_1.png"}, 0.15f},
    {"MyPlane2 Max Stop Animation", {"max_plane1_2.png", "max_plane1_3.png"}, 0.15f},
    {"MyPlane3 Max Right Animation", {"max_plane2_4.png", "max_plane2_5.png"}, 0.15f},
    {"Level3 Plane0 Transform", {"level2_enemy_plane0_0.png", "level2_enemy_plane0_1.png", "level2_enemy_plane0_2.png",
                                 "level2_enemy_plane0_3.png", "level2_enemy_plane0_4.png"}, 0.04f},
    {"Level1 Plane3 Transform", Frames(6, "level0_enemy_plane3_0.png"), 0.2f},
    {"Level2 Plane3 Transform", {"level1_enemy_plane3_0.png", "level1_enemy_plane3_1.png", "level1_enemy_plane3_2.png",
                                 "level1_enemy_plane3_3.png", "level1_enemy_plane3_4.png", "level1_enemy_plane3_5.png"},
     0.2f},
    {"Level1 Plane4 Transform", Frames(6, "level0_enemy_plane4_0.png"), 0.2f},
    {"Level2 Plane4 Transform", {"level1_enemy_plane3_0.png", "level1_enemy_plane3_1.png", "level1_enemy_plane3_2.png",
                                 "level1_enemy_plane3_3.png", "level1_enemy_plane3_4.png", "level1_enemy_plane3_5.png"},
     0.2f},
    {"Level3 Plane4 Transform", Frames(6, "level2_enemy_plane4_0.png"), 0.2f},
    {"Level1 Plane5 Transform", Frames(6, "level0_enemy_plane5_0.png"), 0.2f},
    {"Level2 Plane5 Transform", {"level1_enemy_plane3_0.png", "level1_enemy_plane3_1.png", "level1_enemy_plane3_2.png",
                                 "level1_enemy_plane3_3.png", "level1_enemy_plane3_4.png", "level1_enemy_plane3_5.png"},
     0.2f},
    {"Level3 Plane5 Transform", {"level2_enemy_plane4_0.png", "level2_enemy_plane4_1.png", "level2_enemy_plane4_2.png",
                                 "level2_enemy_plane4_3.png", "level2_enemy_plane4_4.png", "level2_enemy_plane4_5.png"},
     0.2f},
    {"Level2 Plane6 Transform", {"level1_enemy_plane6_0.png", "level1_enemy_plane6_1.png", "level1_enemy_plane6_2.png",
                                 "level1_enemy_plane6_3.png", "level1_enemy_plane6_4.png", "level1_enemy_plane6_5.png"},
     0.2f},
    {"Explosion0", {"explosion1_0.png", "explosion1_1.png", "explosion1_2.png", "explosion1_3.png", "explosion1_4.png",
                    "explosion1_5.png", "explosion1_6.png"}, 0.05f},
    {"Explosion1", {"explosion2_0.png", "explosion2_1.png", "explosion2_2.png", "explosion2_3.png", "explosion2_4.png",
                    "explosion2_5.png", "explosion2_6.png", "explosion2_7.png", "explosion2_8.png", "explosion2_9.png"},
     0.05f},
    {"Explosion2", {"explosion3_0.png", "explosion3_1.png", "explosion3_2.png", "explosion3_3.png", "explosion3_4.png",
                    "explosion3_5.png", "explosion3_6.png", "explosion3_7.png"}, 0.05f},
    {"Diamond Animation2", {"diamond2_0.png", "diamond2_1.png", "diamond2_2.png", "diamond2_3.png"}, 0.1f},
    {"ThunderAnimation", {"thunder_0.png", "thunder_1.png", "thunder_2.png"}, 0.15f},
    {"BossSupportShootingAnimation", {"boss_support_bullet_0.png", "boss_support_bullet_1.png",
                                      "boss_support_bullet_2.png"}, 0.15f},
};

// The rows pin down numbering that is easy to get wrong. Boss and plane names count from 1 but
// their pictures from 0, so Boss12Animation1 shows boss11_ pictures, while Explosion0 goes the
// other way and shows explosion1_. Some rows borrow pictures: Level2 Plane5 Transform shows those
// of level1_enemy_plane3, and Level1 Plane3 Transform repeats a single picture six times.
TEST(AnimationRegistry, FamiliesHaveTheirFramesAndDelays) {
    for (const Expected& e : kExpected) {
        const app::AnimationEntry* entry = find(e.name);
        // An ASSERT, because entry is dereferenced next: a missing name ends the test here, while
        // a wrong frame list or delay is reported and the loop goes on.
        ASSERT_NE(entry, nullptr) << e.name;
        EXPECT_EQ(entry->frames, e.frames) << e.name;
        EXPECT_FLOAT_EQ(entry->delay, e.delay) << e.name;
    }
}

// Every boss transformation, as the rules list them: picture, frame range and delay.
TEST(AnimationRegistry, BossTransformationsHaveTheirWholeFrameRanges) {
    // A compact form of Expected for long runs of frames: the list is generated from a picture
    // pattern and a range instead of being typed out.
    struct Row {
        const char* name;
        const char* picture; // with the frame's %d
        // Both ends are included, so 0, 10 stands for eleven frames. A right half carries on where
        // its left half stops in the same picture series: Boss5 has 0..3 on the left and 4..7 on
        // the right.
        int first, last;
        float delay;
    };
    // Boss1Transform1 and Boss2Transform1, with two frames each, are spelled out in kExpected
    // instead.
    const Row rows[] = {
        {"Boss3Transform1", "boss2_transform1_%d.png", 0, 10, 0.15f},
        {"Boss4Transform1", "boss3_transform1_%d.png", 0, 2, 0.15f},
        {"Boss5Transform1", "boss4_transform1_%d.png", 0, 9, 0.15f},
        {"Boss6Transform1", "boss5_transform1_%d.png", 0, 10, 0.15f},
        {"Boss7Transform1", "boss6_transform1_%d.png", 0, 4, 0.25f},
        {"Boss8Transform1", "boss7_transform1_%d.png", 0, 5, 0.25f},
        {"Boss9Transform1", "boss8_transform1_%d.png", 0, 5, 0.25f},
        {"Boss10Transform1", "boss9_transform1_%d.png", 0, 7, 0.2f},
        {"Boss11Transform1", "boss10_transform1_%d.png", 0, 6, 0.2f},
        {"Boss12Transform1", "boss11_transform1_%d.png", 0, 10, 0.2f},
        {"Boss1LeftTransform2", "boss0_transform2_%d.png", 0, 1, 0.25f},
        {"Boss3LeftTransform2", "boss2_transform2_%d.png", 0, 2, 0.15f},
        {"Boss5LeftTransform2", "boss4_transform2_%d.png", 0, 3, 0.25f},
        {"Boss7LeftTransform2", "boss6_transform2_%d.png", 0, 1, 0.25f},
        {"Boss9LeftTransform2", "boss8_transform2_%d.png", 0, 2, 0.25f},
        {"Boss1RightTransform2", "boss0_transform2_%d.png", 2, 3, 0.25f},
        {"Boss3RightTransform2", "boss2_transform2_%d.png", 3, 5, 0.15f},
        {"Boss5RightTransform2", "boss4_transform2_%d.png", 4, 7, 0.25f},
        {"Boss7RightTransform2", "boss6_transform2_%d.png", 2, 3, 0.25f},
        {"Boss9RightTransform2", "boss8_transform2_%d.png", 3, 5, 0.25f},
    };
    for (const Row& row : rows) {
        const app::AnimationEntry* entry = find(row.name);
        ASSERT_NE(entry, nullptr) << row.name;
        Frames frames;
        // For Boss4Transform1 this gives boss3_transform1_0.png, boss3_transform1_1.png and
        // boss3_transform1_2.png.
        for (int i = row.first; i <= row.last; ++i) {
            // The longest name, boss11_transform1_10.png, takes 24 characters and the closing
            // null. A longer one would be cut off by snprintf and then fail the comparison.
            char name[64];
            // The picture serves as the format string, so each row must hold exactly one %d and no
            // other conversion.
            std::snprintf(name, sizeof name, row.picture, i);
            frames.push_back(name);
        }
        EXPECT_EQ(entry->frames, frames) << row.name;
        EXPECT_FLOAT_EQ(entry->delay, row.delay) << row.name;
    }
}

// Compares the complete list of names, 103 in all, as vectors, so a missing, extra, doubled or
// misplaced entry fails. Whoever adds an animation to the registry has to add its name here too,
// at the same position.
TEST(AnimationRegistry, EveryNameOnceInRowOrder) {
    std::vector<std::string> names;
    for (const app::AnimationEntry& entry : app::animationRegistry()) names.push_back(entry.name);
    std::vector<std::string> expected;
    // Appends one name per number, in the order given: "Boss", "LeftTransform2" and {1, 3} give
    // Boss1LeftTransform2 and Boss3LeftTransform2. The suffix brings its own leading space where
    // the name has one, as in "MyPlane1 Left Animation".
    auto numbered = [&](const char* prefix, const char* suffix, std::initializer_list<int> ns) {
        for (int n : ns) expected.push_back(prefix + std::to_string(n) + suffix);
    };
    // The order is family first, number second: the twelve Animation1 names come before the first
    // Transform1.
    numbered("Boss", "Animation1", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    numbered("Boss", "Transform1", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    // The second transformation exists for odd-numbered bosses only, and each has a left and a
    // right half; the left halves come first as a group.
    numbered("Boss", "LeftTransform2", {1, 3, 5, 7, 9});
    numbered("Boss", "RightTransform2", {1, 3, 5, 7, 9});
    numbered("Boss", "Animation2", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    // The list goes from 3 to 5: there is no ChildPlane4, which a later test checks by name.
    numbered("ChildPlane", " Animation", {1, 2, 3, 5, 6});
    numbered("MyPlane", " Left Animation", {1, 2, 3, 4, 5, 6});
    numbered("MyPlane", " Stop Animation", {1, 2, 3, 4, 5, 6});
    numbered("MyPlane", " Right Animation", {1, 2, 3, 4, 5, 6});
    // From here on the aircraft families stop at 3, while Left, Stop and Right above run to 6.
    numbered("MyPlane", " Transform Animation", {1, 2, 3});
    numbered("MyPlane", " Reverse Transform Animation", {1, 2, 3});
    numbered("MyPlane", " Max Left Animation", {1, 2, 3});
    numbered("MyPlane", " Max Stop Animation", {1, 2, 3});
    numbered("MyPlane", " Max Right Animation", {1, 2, 3});
    // The numbers are the levels that have the plane, so they need not start at 1: Plane0 has a
    // transformation in level 3 alone.
    numbered("Level", " Plane0 Transform", {3});
    numbered("Level", " Plane3 Transform", {1, 2});
    numbered("Level", " Plane4 Transform", {1, 2, 3});
    numbered("Level", " Plane5 Transform", {1, 2, 3});
    numbered("Level", " Plane6 Transform", {1, 2});
    // The explosion and diamond names count from 0, unlike the numbered families above, and two
    // names have no number, so these are listed whole.
    for (const char* name : {"Explosion0", "Explosion1", "Explosion2", "Diamond Animation0", "Diamond Animation1",
                             "Diamond Animation2", "ThunderAnimation", "BossSupportShootingAnimation"})
        expected.push_back(name);
    EXPECT_EQ(names, expected);
}

// Checks 3 x 5 = 15 aircraft names and one wingman name. The full list above would also catch
// them, but here a failure message names the intruder, for example "4 Transform Animation".
TEST(AnimationRegistry, AircraftFourToSixAndWingmanFourAreAbsent) {
    for (int n = 4; n <= 6; ++n) {
        // Each kind begins with a space that belongs to the name. Without it find() would return
        // nullptr for a name that could not exist, and the check would pass without testing
        // anything.
        for (const char* kind : {" Transform Animation", " Reverse Transform Animation", " Max Left Animation",
                                 " Max Stop Animation", " Max Right Animation"})
            EXPECT_EQ(find("MyPlane" + std::to_string(n) + kind), nullptr) << n << kind;
    }
    EXPECT_EQ(find("ChildPlane4 Animation"), nullptr);
}

// For tests that fill the animation and sprite frame caches. Both are single shared instances, so
// what one test leaves there would be seen by the next.
class AnimationRegistration : public gametest::GameTest {
protected:
    // GoogleTest runs this even after a failed ASSERT in the test body, so the caches are emptied
    // either way. The override replaces the base version, which is why GameTest::TearDown() has to
    // be called explicitly, after this class has cleaned up its own part.
    void TearDown() override {
        engine::AnimationCache::getInstance().removeAllAnimations();
        engine::SpriteFrameCache::getInstance().removeAllSpriteFrames();
        GameTest::TearDown();
    }
};

TEST_F(AnimationRegistration, CacheHoldsEveryAnimationWithItsFramesAndRestore) {
    // Every frame in the sheets except one, which becomes an empty slot.
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    // 4 x 4 pixels at four bytes each make the 64 bytes. The frames can share one texture because
    // they are told apart by object, not by what they show.
    engine::Texture2D* texture = engine::Texture2D::createWithPixels(4, 4, std::vector<uint8_t>(64, 255));
    // A set, because pictures recur within an entry and between entries; each is to be added to
    // the cache once.
    std::set<std::string> names;
    for (const app::AnimationEntry& entry : app::animationRegistry()) names.insert(entry.frames.begin(), entry.frames.end());
    for (const std::string& name : names) {
        // The picture left out is the fourth frame of Explosion1, at index 3, which the end of the
        // test looks at.
        if (name != "explosion2_3.png") frames.addSpriteFrame(engine::SpriteFrame::create(texture, {0, 0, 4, 4}), name);
    }

    app::registerAnimations();
    // Drops the pool's hold on the objects made so far, so the checks below see what the caches
    // keep alive by themselves. The texture pointer is not used after this.
    engine::AutoreleasePool::instance().drain();
    // Equal sizes also show that no two entries share a name, since one would then have replaced
    // the other, and that nothing else was in the cache.
    EXPECT_EQ(engine::AnimationCache::getInstance().size(), app::animationRegistry().size());
    for (const app::AnimationEntry& entry : app::animationRegistry()) {
        engine::Animation* animation = engine::AnimationCache::getInstance().animationByName(entry.name);
        ASSERT_NE(animation, nullptr) << entry.name;
        EXPECT_FLOAT_EQ(animation->getDelayPerUnit(), entry.delay) << entry.name;
        EXPECT_TRUE(animation->getRestoreOriginalFrame()) << entry.name;
        // Has to stop the test on a mismatch: the loop below indexes the animation's frames by the
        // registry's count.
        ASSERT_EQ(animation->getFrames().size(), entry.frames.size()) << entry.name;
        // Compares pointers, so each slot must hold the very object from the frame cache, in
        // registry order. This alone does not show what the left-out picture turned into, so that
        // slot gets its own check below.
        for (size_t i = 0; i < entry.frames.size(); ++i)
            EXPECT_EQ(animation->getFrames()[i], frames.spriteFrameByName(entry.frames[i])) << entry.name << " " << i;
    }
    // The missing picture keeps its place as a null slot. Together with the size check this shows
    // that the frames after it have not moved up and the animation still counts ten.
    EXPECT_EQ(engine::AnimationCache::getInstance().animationByName("Explosion1")->getFrames()[3], nullptr);
    // Six slots at 0.2 each: a picture that is repeated counts once per slot, not once per
    // picture.
    EXPECT_FLOAT_EQ(engine::AnimationCache::getInstance().animationByName("Level1 Plane3 Transform")->getDuration(), 1.2f);
}

} // namespace
