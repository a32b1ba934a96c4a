// The opening story's two pages with their typewriter, and the merge screen's stages.
#include "engine/assets/Texture2D.h"
#include "engine/audio/null/NullAudio.h"
#include "engine/scene/Menu.h"
#include "engine/scene/ProgressTimer.h"
#include "screens/CharacterLayer.h"
#include "screens/MergePlaneScene.h"
#include "screens/StoryScene.h"
#include "tests/screens/SceneFixture.h"

namespace {

using engine::ProgressTimer;

class StoryTest : public SceneTest {
protected:
    StoryScene* start() {
        engine::Scene* scene = run(StoryScene::scene());
        return static_cast<StoryScene*>(scene->getChildren().front());
    }
    static ProgressTimer* line(StoryScene* story, int tag) {
        return dynamic_cast<ProgressTimer*>(story->getChildByTag(tag));
    }
    // Typewriter ticks (0.1 s each) until the line of `tag` is whole; -1 if it never is.
    static int ticksUntilWhole(StoryScene* story, int tag) {
        for (int ticks = 1; ticks <= 60; ++ticks) {
            step(6);
            if (line(story, tag)->getPercentage() >= 100) return ticks;
        }
        return -1;
    }
    int wordSounds() {
        int n = 0;
        for (const std::string& call : audio().calls())
            n += call.rfind("playEffect sound/word.ogg", 0) == 0;
        return n;
    }
};

TEST_F(StoryTest, EachLineTypesOutInItsTicksAndThePageStopsAfterItsLastLine) {
    bOptionMusic = true;
    StoryScene* story = start();
    ASSERT_NE(line(story, 4), nullptr);
    step(178); // page 1 types from 3 s on: one step before its first tick
    EXPECT_EQ(line(story, 4)->getPercentage(), 0);
    EXPECT_EQ(wordSounds(), 0);

    // Ticks per line, lines 1 to 3, then (after skip, whose timer starts at once) lines 4 to 7.
    const int pageOne[] = {6, 6, 19};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ticksUntilWhole(story, 4 + i), pageOne[i]) << "line " << i + 1;
    EXPECT_FALSE(story->isScheduled(&StoryScene::showText));
    EXPECT_EQ(wordSounds(), 31);
    // Only the line being typed grows: every line of page 1 is whole, none went past 100.
    for (int tag = 4; tag <= 6; ++tag)
        EXPECT_EQ(line(story, tag)->getPercentage(), 100);

    story->nextStory(nullptr);
    const int pageTwo[] = {6, 15, 10, 10};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ticksUntilWhole(story, 4 + i), pageTwo[i]) << "line " << i + 4;
    EXPECT_FALSE(story->isScheduled(&StoryScene::showText));
    EXPECT_EQ(wordSounds(), 31 + 41);
}

TEST_F(StoryTest, SkipTurnsPageOneIntoPageTwoAndPageTwoIntoTheMergeScreen) {
    StoryScene* story = start();
    seconds(3); // the first falling stars: one to five, tags from 10 on
    int stars = 0;
    while (story->getChildByTag(10 + stars)) ++stars;
    EXPECT_GE(stars, 1);
    EXPECT_LE(stars, 5);

    // Skip before page 1 has typed anything: page 2 has its own full run of ticks.
    story->nextStory(nullptr);
    EXPECT_EQ(story->textLine(), 4);
    EXPECT_FALSE(story->isScheduled(&StoryScene::showStarLine));
    int streaks = 0;
    for (engine::Node* child : story->getChildren())
        streaks += child->getTag() == 10;
    EXPECT_EQ(streaks, 6); // the stars went with page 1
    for (int tag = 4; tag <= 7; ++tag)
        EXPECT_EQ(line(story, tag)->getPercentage(), 0);
    seconds(4.2f); // 41 ticks reveal all four lines
    for (int tag = 4; tag <= 7; ++tag)
        EXPECT_EQ(line(story, tag)->getPercentage(), 100) << tag;

    story->nextStory(nullptr);
    step(1);
    EXPECT_EQ(shownName(), "merge");
}

// A tap anywhere does what skip does; a tap on skip turns one page, not two; two fingers
// lifted together on page 2 build one merge screen.
TEST_F(StoryTest, ATapAnywhereTurnsThePageAsSkipDoes) {
    int merges = 0;
    app::registerScreen("merge", [&merges] {
        ++merges;
        engine::Scene* scene = engine::Scene::create();
        scene->setName("merge");
        return scene;
    });
    StoryScene* story = start();
    seconds(1);
    tap(engine::Vec2(W * 0.3f, H * 0.6f));
    EXPECT_EQ(story->textLine(), 4);
    EXPECT_EQ(shownName(), "story");
    engine::Node* skip = nullptr;
    for (engine::Node* child : story->getChildren())
        if (auto* menu = dynamic_cast<engine::Menu*>(child)) skip = menu->getChildren().front();
    ASSERT_NE(skip, nullptr);
    seconds(1);
    tap(skip);
    EXPECT_EQ(shownName(), "merge");
    EXPECT_EQ(merges, 1);

    story = start();
    tap(engine::Vec2(W * 0.5f, H * 0.5f));
    EXPECT_EQ(story->textLine(), 4);
    engine::TouchDispatcher& touches = engine::Director::getInstance()->getTouchDispatcher();
    touches.touchesBegan({{0, engine::Vec2(50, 50)}, {1, engine::Vec2(200, 300)}});
    touches.touchesEnded({{0, engine::Vec2(50, 50)}});
    touches.touchesEnded({{1, engine::Vec2(200, 300)}});
    step(1);
    EXPECT_EQ(shownName(), "merge");
    EXPECT_EQ(merges, 2);
}

class MergeTest : public SceneTest {
protected:
    MergePlaneScene* start(int sceneType) {
        standIn("plane");
        g_iSceneType = sceneType;
        engine::Scene* scene = run(MergePlaneScene::scene());
        return static_cast<MergePlaneScene*>(scene->getChildren().front());
    }
    static bool showsMonster(MergePlaneScene* merge, int picture) {
        auto* sprite = merge->monster();
        return sprite && sprite->getTexture() == engine::TextureCache::getInstance().addImage(
                                                     "PlaneMergeScene/monster_" + std::to_string(picture) + ".png");
    }
    // Steps until the merge screen has handed over to plane selection; the steps it took.
    int stepsUntilPlaneSelection() {
        for (int n = 1; n <= 600; ++n) {
            step(1);
            if (shownName() == "plane") return n;
        }
        return -1;
    }
};

TEST_F(MergeTest, TheFirstMergeExplainsFirstThenFillsSlotOneAndAQuarterOfTheTotal) {
    g_bStory = false;
    MergePlaneScene* merge = start(3);
    EXPECT_TRUE(g_bStory);
    engine::SettingsStore::shared().waitForWrites();
    EXPECT_EQ(settingsOnDisk().value("Story", false), true);
    EXPECT_EQ(merge->stage(), 0);
    EXPECT_EQ(g_iSceneType, 6);
    ASSERT_NE(find<CharacterLayer>(merge), nullptr);
    seconds(3); // the dialog waits for its tap
    EXPECT_EQ(merge->slotBar(0)->getPercentage(), 0);
    EXPECT_EQ(shownName(), "merge");

    tap(engine::Vec2(W / 2, H / 2));
    seconds(1);
    EXPECT_EQ(find<CharacterLayer>(merge), nullptr);
    EXPECT_GT(merge->slotBar(0)->getPercentage(), 0);
    EXPECT_EQ(merge->totalBar()->getPercentage(), 0);
    seconds(1); // the slot has filled (one percent a step) and the total is growing
    EXPECT_EQ(merge->slotBar(0)->getPercentage(), 100);
    EXPECT_EQ(merge->slotBar(1)->getPercentage(), 0);
    EXPECT_GT(merge->totalBar()->getPercentage(), 0);
    EXPECT_TRUE(showsMonster(merge, 0));
    seconds(0.5f);
    EXPECT_EQ(merge->totalBar()->getPercentage(), 25);
    EXPECT_TRUE(showsMonster(merge, 1));
    const int rest = stepsUntilPlaneSelection();
    EXPECT_GT(rest, 90);
    EXPECT_LE(rest, 120); // two seconds after the total stopped
}

TEST_F(MergeTest, EachUnlockedFighterStartsFromTheSlotsAlreadyCollected) {
    struct Row {
        int sceneType, stage;
    };
    for (const Row row : {Row{10, 1}, Row{11, 2}, Row{12, 3}}) {
        MergePlaneScene* merge = start(row.sceneType);
        engine::RefPtr<MergePlaneScene> keep(merge); // read after plane selection replaced it
        EXPECT_EQ(merge->stage(), row.stage) << row.sceneType;
        for (int j = 0; j < MergePlaneScene::kSlots; ++j) {
            if (j < row.stage) EXPECT_EQ(merge->slotBar(j)->getPercentage(), 100) << row.sceneType << " slot " << j;
            else EXPECT_LE(merge->slotBar(j)->getPercentage(), 1) << row.sceneType << " slot " << j;
        }
        EXPECT_EQ(merge->totalBar()->getPercentage(), 25 * row.stage) << row.sceneType;
        EXPECT_EQ(g_iSceneType, row.sceneType); // no dialog: the animation runs at once
        EXPECT_GT(stepsUntilPlaneSelection(), 0) << row.sceneType;
        EXPECT_EQ(merge->totalBar()->getPercentage(), 25 * row.stage + 25) << row.sceneType;
        // The flagship loses a part per fighter; with all four it stays as it was.
        EXPECT_TRUE(showsMonster(merge, row.stage == 3 ? 3 : row.stage + 1)) << row.sceneType;
    }
}

} // namespace
