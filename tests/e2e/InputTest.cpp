// Input through SDL's real event queue into the engine: a click on a menu item runs its
// callback (also in a letterboxed window), the mouse drags as touch 0, fingers are further
// touches, keys reach the keypad, typed text reaches the text field holding the keyboard, and
// focus changes reach the application's background and foreground hooks.
#include "engine/core/Application.h"
#include "engine/core/HostInput.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TextField.h"
#include "tests/e2e/WindowFixture.h"

namespace e2e {
namespace {
using namespace engine;

// Records every touch and key it receives.
class RecordingLayer : public Layer {
public:
    // Id and place are copied out of the Touch as plain values, so a test can check them after the
    // steps that delivered them.
    struct Event {
        char phase; // b, m, e, c
        int id;
        Vec2 at;
    };
    std::vector<Event> events;
    int backKeys = 0, menuKeys = 0;

    bool init() override {
        Layer::init();
        setTouchEnabled(true);
        setKeypadEnabled(true);
        return true;
    }
    void onTouchesBegan(const TouchList& t) override { record('b', t); }
    void onTouchesMoved(const TouchList& t) override { record('m', t); }
    void onTouchesEnded(const TouchList& t) override { record('e', t); }
    void onTouchesCancelled(const TouchList& t) override { record('c', t); }
    void keyBackClicked() override { ++backKeys; }
    void keyMenuClicked() override { ++menuKeys; }

private:
    // Adds one entry per touch, not per call: a list of two fingers gives two entries with the
    // same phase, an empty list none. The sizes the tests check therefore count touches.
    void record(char phase, const TouchList& touches) {
        for (Touch* t : touches) events.push_back({phase, t->getID(), t->getLocation()});
    }
};

// Constructing one is enough to receive the focus hooks; the tests never call run() on it.
class CountingApplication : public Application {
public:
    int background = 0, foreground = 0;
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { ++background; }
    void applicationWillEnterForeground() override { ++foreground; }
};

// SDL gives finger places as fractions of the window from 0 to 1, with y down, so y 0.25 is three
// quarters of the way up the scene.
void pushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x, e.tfinger.y = y;
    // SDL_PushEvent returns 1 only when the event was queued; 0 means a filter dropped it. A
    // failed ASSERT leaves this helper, not the test that called it.
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

void pushText(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The event holds a small fixed buffer: longer text is cut to fit, and the terminating zero is
    // always written.
    SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

class InputTest : public WindowTest {
protected:
    // A scene with a recording layer under a menu of one 80x40 item at `itemAt` (scene points).
    void build(Vec2 itemAt) {
        Scene* scene = Scene::create();
        layer = createNode<RecordingLayer>();
        scene->addChild(layer);
        Sprite* normal = Sprite::createWithTexture(solidTexture(80, 40, {200, 200, 200, 255}));
        Sprite* pressed = Sprite::createWithTexture(solidTexture(80, 40, {100, 100, 100, 255}));
        // The callback writes to the fixture, which outlives the scene's run: TearDown resets the
        // Director before the fixture is destroyed.
        MenuItemSprite* item = MenuItemSprite::create(normal, pressed, [this](Ref*) { ++clicks; });
        Menu* menu = Menu::create({item});
        // A child's position is relative to its parent, so the menu's own position is taken off to
        // make the item land on `itemAt` in the scene.
        item->setPosition(itemAt - menu->getPosition());
        scene->addChild(menu);
        Director::getInstance()->runWithScene(scene);
        runSteps(1);
    }
    // Null until build() runs, so each test calls that first.
    RecordingLayer* layer = nullptr;
    int clicks = 0;
};

// One point of slack per axis, because mouse events carry whole window coordinates and finger
// places are fractions of the window.
void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1.0f);
    EXPECT_NEAR(actual.y, expected.y, 1.0f);
}

TEST_F(InputTest, ClickOnMenuItemRunsItsCallback) {
    build({100, 600});
    click({300, 100}); // elsewhere: nothing
    EXPECT_EQ(clicks, 0);
    // 10 points off the item's position on both axes, so the hit has to come from the item's 80x40
    // area and not from an exact match.
    click({110, 610});
    EXPECT_EQ(clicks, 1);
}

// A window resized wider than 3:4 gives the scene the widest portrait shape at its height
// (810 x 720: 540 x 720), centred between bars; clicks land in scene points.
TEST_F(InputTest, ClickHitsTheItemInALetterboxedWindow) {
    build({100, 600});
    SDL_SetWindowSize(host.window(), 2 * kWidth, kHeight);
    for (int i = 0; i < 200 && host.renderer()->viewport().x == 0; ++i) {
        SDL_Delay(10);
        host.pollEvents();
    }
    ASSERT_EQ(Director::getInstance()->getWinSize(), Size(540, kHeight));
    ASSERT_EQ(host.renderer()->viewport().width, 540);
    ASSERT_EQ(host.renderer()->viewport().x, (2 * kWidth - 540) / 2);
    EXPECT_EQ(capture().width, 540);
    // Where the item would be without the bars: nothing.
    pushMouse(SDL_MOUSEBUTTONDOWN, {100, kHeight - 600});
    pushMouse(SDL_MOUSEBUTTONUP, {100, kHeight - 600});
    runSteps(2);
    EXPECT_EQ(clicks, 0);
    click({100, 600});
    EXPECT_EQ(clicks, 1);
}

// The scene keeps a portrait shape from 9:20 to 3:4; a window of another shape shows the
// largest scene of the nearer limit, letterboxed.
TEST_F(InputTest, WindowsOfOtherShapesShowAPortraitSceneLetterboxed) {
    // Limits are rounded down to whole points. 800x600 is too wide: 600 * 3 / 4 = 450. 480x1067 is
    // just too tall: 480 * 20 / 9 = 1066.67, so 1066.
    const struct {
        int w, h;
        Size scene;
    } cases[] = {
        {405, 720, {405, 720}},  {450, 600, {450, 600}},   {900, 2000, {900, 2000}}, // inside, both limits
        {800, 600, {450, 600}},  {451, 600, {450, 600}},   {1000, 1000, {750, 1000}}, // too wide
        {480, 1067, {480, 1066}}, {300, 1000, {300, 666}}, {64, 8192, {64, 142}},     // too tall
    };
    for (const auto& c : cases) {
        EXPECT_EQ(desktop::portraitSceneSize(c.w, c.h), c.scene) << c.w << "x" << c.h;
    }
    // SetUp has already opened the host at the default size, so it is closed before opening at
    // another.
    host.close();
    std::string error;
    ASSERT_TRUE(host.open(800, 600, error)) << error;
    EXPECT_EQ(Director::getInstance()->getWinSize(), Size(450, 600));
    // The viewport is in pixels and the scene in points; scaling by this ratio keeps the checks
    // valid on a high-density display.
    const float pixelsPerPoint = static_cast<float>(host.renderer()->viewport().height) / 600;
    EXPECT_EQ(host.renderer()->viewport().width, static_cast<int>(450 * pixelsPerPoint));
    // 175 points is the left bar: (800 - 450) / 2.
    EXPECT_EQ(host.renderer()->viewport().x, static_cast<int>(175 * pixelsPerPoint));
}

TEST_F(InputTest, MouseDragsAsTheFirstTouch) {
    build({100, 600});
    pushMouse(SDL_MOUSEBUTTONDOWN, {50, 100});
    pushMouse(SDL_MOUSEMOTION, {150, 300});
    pushMouse(SDL_MOUSEBUTTONUP, {150, 300});
    runSteps(1);
    // An ASSERT, since the loop below indexes three entries. All three events arrive within one
    // step and stay separate.
    ASSERT_EQ(layer->events.size(), 3u);
    const char phases[] = {'b', 'm', 'e'};
    // Window y runs down and scene y up, so 100 from the top becomes 620.
    const Vec2 places[] = {{50, kHeight - 100}, {150, kHeight - 300}, {150, kHeight - 300}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(layer->events[i].phase, phases[i]);
        EXPECT_EQ(layer->events[i].id, 0);
        expectNear(layer->events[i].at, places[i]);
    }
}

TEST_F(InputTest, FingersAreSeparateTouches) {
    build({100, 600});
    pushFinger(SDL_FINGERDOWN, 7, 0.25f, 0.5f);
    pushFinger(SDL_FINGERDOWN, 9, 0.75f, 0.25f);
    pushFinger(SDL_FINGERMOTION, 9, 0.75f, 0.5f);
    // The finger that came first leaves first, so the later events show that the other keeps its
    // own id.
    pushFinger(SDL_FINGERUP, 7, 0.25f, 0.5f);
    pushFinger(SDL_FINGERUP, 9, 0.75f, 0.5f);
    pushFinger(SDL_FINGERMOTION, 9, 0.1f, 0.1f); // after its release: ignored
    runSteps(1);
    ASSERT_EQ(layer->events.size(), 5u);
    // SDL's finger ids 7 and 9 are not expected to come through; the touch ids need only differ
    // and stay the same per finger.
    const int first = layer->events[0].id, second = layer->events[1].id;
    EXPECT_NE(first, second);
    expectNear(layer->events[0].at, {kWidth * 0.25f, kHeight * 0.5f});
    expectNear(layer->events[1].at, {kWidth * 0.75f, kHeight * 0.75f});
    EXPECT_EQ(layer->events[2].phase, 'm');
    EXPECT_EQ(layer->events[2].id, second);
    expectNear(layer->events[2].at, {kWidth * 0.75f, kHeight * 0.5f});
    EXPECT_EQ(layer->events[3].phase, 'e');
    EXPECT_EQ(layer->events[3].id, first);
    EXPECT_EQ(layer->events[4].phase, 'e');
    EXPECT_EQ(layer->events[4].id, second);
}

TEST_F(InputTest, KeysAreBackAndMenu) {
    build({100, 600});
    pushKey(SDLK_ESCAPE);
    pushKey(SDLK_BACKSPACE);
    pushKey(SDLK_F1);
    pushKey(SDLK_a);
    runSteps(1);
    // With no text field attached, Backspace counts as back just like Escape. The letter key
    // reaches neither counter.
    EXPECT_EQ(layer->backKeys, 2);
    EXPECT_EQ(layer->menuKeys, 1);
}

TEST_F(InputTest, TypingGoesToTheTextFieldWithTheKeyboard) {
    build({100, 600});
    TextField* field = TextField::create("name", "arial", 20);
    layer->addChild(field);
    pushText("ignored"); // no keyboard yet
    runSteps(1);
    EXPECT_EQ(field->getString(), "");
    EXPECT_FALSE(SDL_IsTextInputActive());

    field->attachWithIME();
    // The host loop gets a turn before SDL's text input state is read, here and after the detach.
    runSteps(1);
    EXPECT_TRUE(SDL_IsTextInputActive());
    pushText("Ab");
    pushText("\xC3\xA9"); // é
    // The é is two bytes in UTF-8, and one Backspace must remove both: "Abé" becomes "Ab", then
    // "Abc". Removing a single byte would leave a stray one before the c.
    pushKey(SDLK_BACKSPACE);
    pushText("c");
    runSteps(1);
    EXPECT_EQ(field->getString(), "Abc");
    EXPECT_EQ(layer->backKeys, 0); // Backspace deleted instead

    field->detachWithIME();
    runSteps(1);
    EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(InputTest, TheCaretBlinksAfterTheTypedText) {
    build({100, 600});
    TextField* field = TextField::create("", "arial", 30);
    field->setPosition(200, 300);
    layer->addChild(field);
    field->attachWithIME();
    pushText("Ab");
    runSteps(1);
    const LayerColor* caret = field->getCaret();
    // The caret's position is in the field's space, so the field converts it. The middle is
    // sampled to stay clear of smoothed edges.
    const Vec2 middle = field->convertToWorldSpace(
        caret->getPosition() + Vec2(caret->getContentSize().width / 2, caret->getContentSize().height / 2));
    EXPECT_TRUE(near(capture().at(middle.x, middle.y), {255, 255, 255}));
    // One blink interval at 60 steps a second, after which the caret is hidden and the black
    // background shows.
    runSteps(static_cast<long long>(TextField::kCaretBlinkSeconds * 60));
    EXPECT_TRUE(near(capture().at(middle.x, middle.y), {0, 0, 0}));
}

TEST_F(InputTest, FocusChangesReachTheApplication) {
    build({100, 600});
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST); // before the application exists: nothing to tell
    // The pair ends with focus gained, so the next loss is a real change again.
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    runSteps(1);
    CountingApplication app;
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    runSteps(1);
    // Two losses in a row count once: the hook runs on a change of focus, not on each event.
    EXPECT_EQ(app.background, 1);
    EXPECT_EQ(app.foreground, 0);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    runSteps(1);
    EXPECT_EQ(app.background, 1);
    EXPECT_EQ(app.foreground, 1);
}

// A window shown again or uncovered while the game is in the background (its frame loop
// stopped) draws the scene once, so it is not left black until it gets the focus back.
TEST_F(InputTest, AWindowExposedInTheBackgroundIsRedrawn) {
    build({100, 600});
    struct StoppingApplication : Application {
        bool applicationDidFinishLaunching() override { return true; }
        void applicationDidEnterBackground() override { Director::getInstance()->stopAnimation(); }
        void applicationWillEnterForeground() override { Director::getInstance()->startAnimation(); }
    } app;
    // The loop runs on in the background until a quit arrives 200 ms later.
    auto runUntilQuit = [this] {
        const SDL_TimerID quit = SDL_AddTimer(
            200,
            [](Uint32, void*) -> Uint32 {
                SDL_Event e{};
                e.type = SDL_QUIT;
                SDL_PushEvent(&e);
                return 0;
            },
            nullptr);
        ASSERT_NE(quit, 0) << SDL_GetError();
        runSteps(1);
    };
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    runUntilQuit();
    ASSERT_FALSE(Director::getInstance()->isAnimating());
    for (SDL_WindowEventID event : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_RESTORED}) {
        const long long before = host.framesShown();
        pushWindowEvent(event);
        runUntilQuit();
        EXPECT_EQ(host.framesShown(), before + 1) << "window event " << static_cast<int>(event);
    }
    EXPECT_EQ(Director::getInstance()->getTotalSteps(), 1u) << "no step runs in the background";
}

} // namespace
} // namespace e2e

namespace e2e {
namespace {

// What the window host feeds the engine passes the engine's one input point, where a
// recorder sees it: the mouse as touches, keys, typed text, focus changes and host commands.
TEST_F(InputTest, EveryInputOfTheWindowPassesTheEnginesInputPoint) {
    build({100, 600});
    TextField* field = TextField::create("name", "arial", 20);
    layer->addChild(field);
    std::vector<HostInput::Kind> kinds;
    // The observer holds a reference to the local `kinds`, so it must be removed before this test
    // returns.
    setHostInputObserver([&](const HostInput& input) { kinds.push_back(input.kind); });
    registerHostCommand("e2e_key", [] {});
    // The S key counts as handled only if the command ran, and it then appears as a Command alone.
    host.setKeyHandler([](SDL_Keycode code) { return code == SDLK_s && runHostCommand("e2e_key"); });
    CountingApplication app;
    pushMouse(SDL_MOUSEBUTTONDOWN, {50, 100});
    pushMouse(SDL_MOUSEMOTION, {150, 300});
    pushMouse(SDL_MOUSEBUTTONUP, {150, 300});
    pushKey(SDLK_ESCAPE);
    pushKey(SDLK_F1);
    pushKey(SDLK_s);
    runSteps(1);
    // Attached only after the first batch, because from here Backspace becomes DeleteBackward
    // instead of KeyBack.
    field->attachWithIME();
    runSteps(1);
    pushText("A");
    pushKey(SDLK_BACKSPACE);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    runSteps(1);
    setHostInputObserver(nullptr);
    host.setKeyHandler(nullptr);
    field->detachWithIME();
    using K = HostInput::Kind;
    // Ten events were pushed and ten kinds are expected in the same order, so a doubled, lost or
    // reordered input fails.
    EXPECT_EQ(kinds, (std::vector<K>{K::TouchesBegan, K::TouchesMoved, K::TouchesEnded, K::KeyBack, K::KeyMenu,
                                     K::Command, K::Text, K::DeleteBackward, K::Background, K::Foreground}));
}

} // namespace
} // namespace e2e
