// The title: taps do nothing during the intro and open the main menu once afterwards; the back
// key's exit dialog pauses everything and gives touch back as it was; the music option.
#include "screens/TitleScene.h"

#include "engine/audio/null/NullAudio.h"
#include "tests/screens/ScreenFixture.h"

namespace {

using namespace engine;

class TitleTest : public screentest::ScreenTest {
protected:
    // The items of the exit dialog's menu: back, exit.
    static std::vector<MenuItem*> exitDialogItems(TitleScene* title) {
        Node* dialog = title->getChildByTag(TitleScene::kExitDialogTag);
        if (!dialog) return {};
        for (Node* child : dialog->getChildren())
            if (auto* menu = dynamic_cast<Menu*>(child)) {
                std::vector<MenuItem*> items;
                for (Node* item : menu->getChildren())
                    items.push_back(static_cast<MenuItem*>(item));
                return items;
            }
        return {};
    }
};

// The intro lasts 3 s: 0.5 s wait, 1 s flight, 0.5 s, the flash, 1 s, then the title.
constexpr int kIntroSteps = 180;

TEST_F(TitleTest, TapsDuringTheIntroDoNothingAndOneTapAfterItOpensTheMenu) {
    open<TitleScene>("title");
    step(kIntroSteps - 10);
    tap(Vec2(W / 2, H / 2));
    EXPECT_EQ(shownName(), "title");

    step(20);
    g_time = 4; // a gift is due: a second menu built by a second touch would count a second day
    TouchDispatcher& touches = Director::getInstance()->getTouchDispatcher();
    touches.touchesBegan({{0, Vec2(100, 100)}, {1, Vec2(300, 300)}});
    touches.touchesEnded({{0, Vec2(100, 100)}});
    touches.touchesEnded({{1, Vec2(300, 300)}});
    step(1);
    EXPECT_EQ(shownName(), "menu");
    EXPECT_EQ(g_iPassDay, 2);
}

TEST_F(TitleTest, ExitDialogPausesAndGivesTouchBackAsItWas) {
    for (bool titleShown : {false, true}) {
        TitleScene* title = open<TitleScene>("title");
        step(titleShown ? kIntroSteps + 10 : 60);
        ASSERT_EQ(title->isTouchEnabled(), titleShown);

        pressBack();
        EXPECT_TRUE(Director::getInstance()->isPaused());
        EXPECT_FALSE(title->isTouchEnabled());
        EXPECT_FALSE(title->isKeypadEnabled());
        pressBack(); // the back key is off while the dialog is open
        int dialogs = 0;
        for (Node* child : title->getChildren())
            dialogs += child->getTag() == TitleScene::kExitDialogTag;
        EXPECT_EQ(dialogs, 1);
        std::vector<MenuItem*> items = exitDialogItems(title);
        ASSERT_EQ(items.size(), 2u);

        tap(Vec2(W / 2, H / 2)); // beside the buttons: nothing
        EXPECT_NE(title->getChildByTag(TitleScene::kExitDialogTag), nullptr);
        tap(items[0]);
        EXPECT_EQ(title->getChildByTag(TitleScene::kExitDialogTag), nullptr);
        EXPECT_FALSE(Director::getInstance()->isPaused());
        EXPECT_TRUE(title->isKeypadEnabled());
        EXPECT_EQ(title->isTouchEnabled(), titleShown);

        // The intro goes on where it stopped, and the title takes its tap.
        step(kIntroSteps);
        tap(Vec2(W / 2, H / 2));
        EXPECT_EQ(shownName(), "menu") << titleShown;
        EXPECT_FALSE(Director::getInstance()->isEnded());
    }
}

TEST_F(TitleTest, ExitButtonEndsTheGame) {
    TitleScene* title = open<TitleScene>("title");
    pressBack();
    tap(exitDialogItems(title).at(1));
    EXPECT_TRUE(Director::getInstance()->isEnded());
}

TEST_F(TitleTest, MusicOffPausesTheTitleMusicAndTheMenuDoesNotStartIt) {
    for (bool music : {true, false}) {
        bOptionMusic = music;
        audio().clearCalls();
        open<TitleScene>("title");
        EXPECT_EQ(audio().currentMusic(), "sound/stage.ogg");
        EXPECT_EQ(audio().musicPaused(), !music);
        step(kIntroSteps + 1);
        tap(Vec2(W / 2, H / 2));
        ASSERT_EQ(shownName(), "menu");
        EXPECT_EQ(audio().isBackgroundMusicPlaying(), music);
        Director::getInstance()->reset();
    }
}

} // namespace
