// The options overlay: drawn from the options table, its controls change and store the options,
// greyed rows take no taps, the about page shows the generated text a page at a time, the reset
// asks twice; over the main menu (its gear) and over the paused battle, whose sound switch and
// the overlay's are one value, it hands its host back when it closes.
#include "screens/OptionsLayer.h"

#include <filesystem>

#include "app/Options.h"
#include "battle/BossBattleScene.h"
#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "screens/MainMenuScene.h"
#include "bot/Find.h"
#include "tests/screens/OverlayFixture.h"

namespace {

using nlohmann::json;

class OptionsLayerTest : public screentest::OverlayTest {
protected:
    // The cast is unchecked: whatever opens under this name has to be an OptionsLayer.
    OptionsLayer* openOptions() { return static_cast<OptionsLayer*>(openOverStandIn("options", 1000)); }
    static std::vector<std::string> captions(OptionsLayer* options) {
        std::vector<std::string> texts;
        collect(options, texts);
        return texts;
    }
    // Walks depth first, taking a label before its own children. Visibility is not looked at, so
    // hidden labels count too, and the root's own text is not taken.
    static void collect(engine::Node* node, std::vector<std::string>& texts) {
        for (engine::Node* child : node->getChildren()) {
            if (auto* label = dynamic_cast<engine::Label*>(child)) texts.push_back(label->getString());
            collect(child, texts);
        }
    }
    // Goes through the director's dispatcher rather than to the overlay, so the tests also prove
    // who receives the key.
    static void pressBack() { engine::Director::getInstance()->getKeypadDispatcher().dispatchBack(); }
};

TEST_F(OptionsLayerTest, EveryRowOfTheTableIsDrawnAndItsControlsStoreTheOption) {
    // Set before opening, because the volume rows are greyed while music is off and the
    // MusicVolume tap below would do nothing.
    bOptionMusic = true;
    OptionsLayer* options = openOptions();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->getName(), "options");
    const std::vector<std::string> texts = captions(options);
    for (const app::OptionRow& row : app::optionRows())
        EXPECT_NE(std::find(texts.begin(), texts.end(), row.caption), texts.end()) << row.caption;

    EXPECT_EQ(options->rowValueText("SteeringSensitivity"), "100 %");
    EXPECT_FALSE(options->rowItem("SteeringSensitivity", "plus") == nullptr);
    // Each tap adds 10, so two take 100 to 120. The item is looked up again for each tap instead
    // of relying on the first pointer.
    tap(options->rowItem("SteeringSensitivity", "plus"));
    tap(options->rowItem("SteeringSensitivity", "plus"));
    EXPECT_EQ(options->rowValueText("SteeringSensitivity"), "120 %");
    // The fallback 0 differs from the expected value, so an option that was never stored fails
    // here.
    EXPECT_EQ(settingsOnDisk().value("SteeringSensitivity", 0), 120);
    tap(options->rowItem("ReduceFlashes", "switch"));
    EXPECT_TRUE(g_bReduceFlashes);
    EXPECT_EQ(settingsOnDisk().value("ReduceFlashes", false), true);
    // At the top of its range + takes no taps.
    EXPECT_FALSE(options->rowItem("MusicVolume", "plus")->isEnabled());
    tap(options->rowItem("MusicVolume", "minus"));
    EXPECT_EQ(g_iMusicVolume, 90);
}

TEST_F(OptionsLayerTest, TheVolumesGreyOutWithTheMusicSwitch) {
    bOptionMusic = true;
    OptionsLayer* options = openOptions();
    tap(options->rowItem("MusicOption", "switch"));
    EXPECT_FALSE(bOptionMusic);
    EXPECT_EQ(settingsOnDisk().value("MusicOption", true), false);
    EXPECT_FALSE(options->rowEnabled("MusicVolume"));
    EXPECT_FALSE(options->rowItem("MusicVolume", "minus")->isEnabled());
    // The effects row depends on the same switch: the tap is made, but the volume stays at 100.
    tap(options->rowItem("EffectsVolume", "minus"));
    EXPECT_EQ(g_iEffectsVolume, 100);
    // Steering does not depend on the music switch, so only the dependent rows may grey out.
    EXPECT_TRUE(options->rowItem("SteeringSensitivity", "minus")->isEnabled());
}

TEST_F(OptionsLayerTest, OkAndTheBackKeyCloseItAndHandTheHostBack) {
    for (bool byKey : {false, true}) {
        OptionsLayer* options = openOptions();
        // Closing takes the overlay off its parent, which may drop the last reference. This one
        // keeps it alive for the getParent check after the step.
        engine::RefPtr<OptionsLayer> kept(options);
        if (byKey) pressBack();
        else tap(bot::findItem(options->menu(), "ok.png"));
        EXPECT_EQ(m_host->closed, std::vector<std::string>{"options"}) << byKey;
        step(1);
        EXPECT_EQ(options->getParent(), nullptr);
        EXPECT_TRUE(m_host->menu->isEnabled());
        // Without this the second round would find two entries and fail the comparison with a
        // single one.
        m_host->closed.clear();
    }
}

TEST_F(OptionsLayerTest, TheAboutPageShowsTheGeneratedTextAPageAtATime) {
    OptionsLayer* options = openOptions();
    tap(options->rowItem("about", "action"));
    ASSERT_EQ(options->page(), OptionsLayer::Page::About);
    EXPECT_NE(options->aboutText().find("Kestrova"), std::string::npos);
    std::string all;
    // With a single page the loop would never tap the next button.
    ASSERT_GT(options->aboutPageCount(), 1);
    for (int page = 0; page < options->aboutPageCount(); ++page) {
        EXPECT_EQ(options->aboutPage(), page);
        // The newline keeps the last word of one page from running into the first of the next.
        all += options->aboutText() + "\n";
        engine::MenuItem* next = bot::findItem(options->pageMenu(), "OptionsLayer/next.png");
        // Both sides must agree: with three pages the button exists on pages 0 and 1 and is
        // missing on page 2.
        ASSERT_EQ(next == nullptr, page + 1 == options->aboutPageCount()) << page; // none past the last page
        if (next) tap(next);
        step(1);
    }
    for (const char* library : {"SDL2", "libpng", "zlib", "pugixml", "nlohmann", "Liberation"})
        EXPECT_NE(all.find(library), std::string::npos) << library;
    // The back key closes the page first, then the overlay.
    pressBack();
    EXPECT_EQ(options->page(), OptionsLayer::Page::Rows);
    EXPECT_TRUE(options->menu()->isEnabled());
    EXPECT_TRUE(m_host->closed.empty());
}

TEST_F(OptionsLayerTest, PagesKeepWholeBlocksAndNeverRunLong) {
    const std::string text = "a\nb\nc\n\nd\ne\n\nf\ng\nh\ni\nj\nk\n";
    const std::vector<std::string> pages = OptionsLayer::paginate(text, 5);
    // Blocks of 3 and 2 lines need 6 with the blank line between them, over the limit of 5, so the
    // second starts a new page. The last block has 6 lines and fits no page whole, so it is cut
    // after five and "k" stands alone.
    EXPECT_EQ(pages, (std::vector<std::string>{"a\nb\nc", "d\ne", "f\ng\nh\ni\nj", "k"}));
    // Empty text still gives one empty page, so there is a page to show.
    EXPECT_EQ(OptionsLayer::paginate("", 5), std::vector<std::string>{""});
}

TEST_F(OptionsLayerTest, TheResetAsksTwiceThenStartsAFreshGameAtTheTitle) {
    // The values are written first and then loaded into the globals; 777 is not the fresh-game
    // value, so a reset shows.
    useSettings({{"Diamonds", 777}, {"Story", true}});
    app::loadGameState(engine::SettingsStore::shared());
    g_iSceneType = 1;
    OptionsLayer* options = openOptions();
    tap(options->rowItem("reset", "action"));
    ASSERT_EQ(options->page(), OptionsLayer::Page::ConfirmReset);
    tap(bot::findItem(options->pageMenu(), "OptionsLayer/no.png")); // the first no changes nothing
    step(1);
    EXPECT_EQ(options->page(), OptionsLayer::Page::Rows);
    EXPECT_EQ(g_iDiamonds, 777);
    tap(options->rowItem("reset", "action"));
    tap(bot::findItem(options->pageMenu(), "OptionsLayer/yes.png"));
    step(1);
    ASSERT_EQ(options->page(), OptionsLayer::Page::ConfirmResetAgain);
    // The first yes only leads to the second question; nothing is lost yet.
    EXPECT_EQ(g_iDiamonds, 777);
    tap(bot::findItem(options->pageMenu(), "OptionsLayer/yes.png"));
    step(1);
    EXPECT_EQ(g_iDiamonds, 0);
    // Fallback and expectation are both -1: the key must be absent from the stored settings, not
    // stored as 0.
    EXPECT_EQ(settingsOnDisk().value("Diamonds", -1), -1);
    EXPECT_EQ(shownName(), "title");
    int copies = 0;
    // rfind from position 0 matches only at the start of the name, and each match adds 1. A total
    // of one means that neither the refusal nor the first yes left a copy.
    for (const auto& entry : std::filesystem::directory_iterator(m_dir))
        copies += entry.path().filename().string().rfind("settings-reset-", 0) == 0;
    EXPECT_EQ(copies, 1);
}

TEST_F(OptionsLayerTest, TheMenusGearOpensItAndTheMenuComesBackAfterwards) {
    auto* menu = open<MainMenuScene>("menu");
    ASSERT_NE(menu, nullptr);
    tap(bot::findItem(menu->getMenu(), "MainMenuScene/options.png"));
    auto* options = find<OptionsLayer>(menu);
    ASSERT_NE(options, nullptr);
    EXPECT_FALSE(menu->getMenu()->isEnabled());
    tap(bot::findItem(options->menu(), "ok.png"));
    step(1);
    EXPECT_EQ(find<OptionsLayer>(menu), nullptr);
    EXPECT_TRUE(menu->getMenu()->isEnabled());
}

TEST_F(OptionsLayerTest, OverThePausedBattleItsSwitchIsThePanelsAndThePanelTakesTheKeysBack) {
    g_bTutorial0 = g_bTutorial1 = g_bTutorial2 = 1;
    bOptionMusic = true;
    auto* battle = open<BossBattleScene>("battle");
    seconds(2);
    // The test never pauses the battle itself; the paused state checked below comes with opening
    // the overlay.
    battle->showOverlay("options", "");
    auto* options = find<OptionsLayer>(battle);
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(battle->m_bPaused);
    EXPECT_FALSE(battle->m_pPauseMenu->isEnabled());
    // Over a battle the reset row is greyed, and tapping it must not bring up the question.
    EXPECT_FALSE(options->rowEnabled("reset"));
    tap(options->rowItem("reset", "action"));
    EXPECT_EQ(options->page(), OptionsLayer::Page::Rows);

    // The back key closes the overlay, not the panel; the battle stays paused.
    tap(options->rowItem("MusicOption", "switch"));
    EXPECT_FALSE(bOptionMusic);
    pressBack();
    step(1);
    EXPECT_EQ(find<OptionsLayer>(battle), nullptr);
    EXPECT_TRUE(battle->m_bPaused);
    EXPECT_TRUE(battle->m_pPausePanel->isVisible());
    EXPECT_TRUE(battle->m_pPauseMenu->isEnabled());
    // The panel's picture has to follow a change made in the overlay, not just its own taps.
    EXPECT_TRUE(bot::showsImage(battle->m_pSoundItem, "BattleScene/pause_sound_off.png"));

    // The panel's switch turns the same value back on, and the overlay shows it.
    tap(battle->m_pSoundItem);
    EXPECT_TRUE(bOptionMusic);
    EXPECT_EQ(settingsOnDisk().value("MusicOption", false), true);
    tap(bot::findItem(battle->m_pPausePanel, "BattleScene/pause_options.png"));
    // Fetched again, since the earlier pointer belongs to the overlay that was closed.
    options = find<OptionsLayer>(battle);
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(bot::showsImage(options->rowItem("MusicOption", "switch"), "OptionsLayer/switch_on.png"));
}

} // namespace
