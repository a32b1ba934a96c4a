// The keyboard and gamepad controls on the headless host: the focus over the menus in use (the
// screen's first choice, moves by direction, disabled and hidden buttons skipped, a press taps
// the focused button), page keys, a tap anywhere, the steering finger (speed, ease-in, held under
// a panel, lifted while nothing flies, dropped with its scene), and what reaches the input point.
#include <vector>

#include "EngineTestSupport.h"
#include "engine/core/Controls.h"
#include "engine/core/HostInput.h"
#include "engine/scene/Menu.h"

namespace enginetest {
namespace {
using namespace engine;
using Kind = HostInput::Kind;

// A screen: touch records, and what it says of itself to the controls.
class Screen : public Layer, public FocusClient {
public:
    struct Event {
        char phase; // b, m, e
        int id;
        Vec2 at;
    };
    std::vector<Event> events;
    Steering mode = Steering::None;
    bool anywhere = false;

    bool init() override {
        Layer::init();
        setTouchEnabled(true);
        return true;
    }
    void onTouchesBegan(const TouchList& t) override { record('b', t); }
    void onTouchesMoved(const TouchList& t) override { record('m', t); }
    void onTouchesEnded(const TouchList& t) override { record('e', t); }
    Steering steering() const override { return mode; }
    bool takesTapAnywhere() const override { return anywhere; }

private:
    void record(char phase, const TouchList& touches) {
        for (Touch* t : touches) events.push_back({phase, t->getID(), t->getLocation()});
    }
};

class ControlsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
        screen = createNode<Screen>();
        scene->addChild(screen);
        setHostInputObserver([this](const HostInput& input) { noted.push_back(input.kind); });
    }
    void TearDown() override {
        setHostInputObserver(nullptr);
        EngineTest::TearDown();
    }
    // A button of 40 x 20 points centred at (x, y) that counts its presses under `name`.
    MenuItem* button(float x, float y, const char* name) {
        MenuItem* item = MenuItem::create([this, name](Ref*) { pressed.push_back(name); });
        item->setContentSize(Size(40, 20));
        item->setPosition(x, y);
        return item;
    }
    Menu* menuOf(std::initializer_list<MenuItem*> items) {
        Menu* menu = Menu::create(items);
        menu->setPosition(0, 0);
        screen->addChild(menu);
        return menu;
    }
    static void tapControl(Control c) {
        pressControl(c);
        releaseControl(c);
    }

    Scene* scene = nullptr;
    Screen* screen = nullptr;
    std::vector<std::string> pressed;
    std::vector<Kind> noted;
};

TEST_F(ControlsTest, TheFocusStartsOnTheScreensChoiceMovesByDirectionAndSkipsWhatCannotBePressed) {
    // Two rows of two, a disabled and a hidden button, and a disabled menu's button.
    MenuItem* a = button(100, 600, "a");
    MenuItem* b = button(300, 600, "b");
    MenuItem* c = button(100, 400, "c");
    MenuItem* d = button(300, 400, "d");
    MenuItem* off = button(200, 500, "off");
    MenuItem* hidden = button(200, 300, "hidden");
    off->setEnabled(false);
    hidden->setVisible(false);
    Menu* menu = menuOf({a, b, c, d, off, hidden});
    menuOf({button(200, 200, "other")})->setEnabled(false);
    menu->setFocusedItem(d);
    step();

    EXPECT_EQ(focusedItem(), d);
    EXPECT_FALSE(isFocusShown());
    tapControl(Control::Up); // shows where the focus is
    EXPECT_TRUE(isFocusShown());
    EXPECT_EQ(focusedItem(), d);
    const struct {
        Control way;
        MenuItem* to;
    } moves[] = {{Control::Up, b},   {Control::Left, a},  {Control::Down, c},
                 {Control::Down, d}, {Control::Right, a}, {Control::Left, d}}; // past an end: reading order, round
    for (const auto& m : moves) {
        tapControl(m.way);
        EXPECT_EQ(focusedItem(), m.to) << controlName(m.way);
    }
    tapControl(Control::Accept);
    EXPECT_EQ(pressed, std::vector<std::string>{"d"});
    // The controls reached the input point; the tap they made did not.
    for (Kind k : noted) EXPECT_TRUE(k == Kind::ControlPressed || k == Kind::ControlReleased);
    EXPECT_EQ(noted.size(), 16u);
    EXPECT_TRUE(screen->events.empty()); // the menu swallowed the tap

    // A finger takes the highlight away; the cursor stays.
    director().getTouchDispatcher().touchesBegan({{0, Vec2(5, 5)}});
    director().getTouchDispatcher().touchesEnded({{0, Vec2(5, 5)}});
    EXPECT_FALSE(isFocusShown());
    EXPECT_EQ(focusedItem(), d);
}

TEST_F(ControlsTest, AnOverlaysCursorWinsAndTheHostsComesBackWhenItCloses) {
    MenuItem* hostButton = button(100, 100, "host");
    Menu* host = menuOf({button(100, 600, "top"), hostButton});
    host->setFocusedItem(hostButton);
    step();
    tapControl(Control::Down);
    EXPECT_EQ(focusedItem(), hostButton);
    // An overlay disables the host's menu and brings its own.
    host->setEnabled(false);
    MenuItem* claim = button(260, 400, "claim");
    Menu* overlay = menuOf({button(260, 500, "close"), claim});
    overlay->setFocusedItem(claim);
    EXPECT_EQ(focusedItem(), claim);
    tapControl(Control::Accept);
    overlay->removeFromParent();
    host->setEnabled(true);
    EXPECT_EQ(focusedItem(), hostButton);
    EXPECT_EQ(pressed, std::vector<std::string>{"claim"});
}

TEST_F(ControlsTest, PageKeysPressTheirArrowAndAScreenWithoutButtonsTakesATapAnywhere) {
    MenuItem* left = button(30, 400, "left");
    MenuItem* right = button(490, 400, "right");
    left->setPageKey(-1);
    right->setPageKey(1);
    Menu* menu = menuOf({left, right, button(260, 100, "go")});
    step();
    tapControl(Control::Right);
    tapControl(Control::Right);
    tapControl(Control::Left);
    EXPECT_EQ(pressed, (std::vector<std::string>{"right", "right", "left"}));

    // No buttons: accept is a tap where none is (the middle), and so is start.
    menu->removeFromParent();
    tapControl(Control::Accept);
    tapControl(Control::Start);
    ASSERT_EQ(screen->events.size(), 4u);
    EXPECT_EQ(screen->events[0].phase, 'b');
    EXPECT_EQ(screen->events[1].phase, 'e');
    EXPECT_EQ(screen->events[0].at.x, 260);
    EXPECT_EQ(screen->events[0].at.y, 400);

    // A screen that takes a tap anywhere: accept is that tap (off its button) until a direction
    // moves the focus onto the button.
    screen->events.clear();
    screen->anywhere = true;
    menuOf({button(260, 400, "skip")});
    tapControl(Control::Accept);
    ASSERT_EQ(screen->events.size(), 2u);
    EXPECT_NE(screen->events[0].at.y, 400); // beside the button in the middle
    tapControl(Control::Down);
    tapControl(Control::Accept);
    EXPECT_EQ(pressed.back(), "skip");
}

TEST_F(ControlsTest, AHeldDirectionRepeatsOnAScreenOfButtons) {
    MenuItem* items[] = {button(260, 700, "1"), button(260, 600, "2"), button(260, 500, "3"), button(260, 400, "4")};
    menuOf({items[0], items[1], items[2], items[3]});
    step();
    tapControl(Control::Down); // shows the focus on the first
    pressControl(Control::Down); // moves to the second at once
    EXPECT_EQ(focusedItem(), items[1]);
    step(23);
    EXPECT_EQ(focusedItem(), items[1]);
    step(1); // 0.4 s held: the third
    EXPECT_EQ(focusedItem(), items[2]);
    step(7);
    EXPECT_EQ(focusedItem(), items[3]);
    releaseControl(Control::Down);
    step(30);
    EXPECT_EQ(focusedItem(), items[3]);
}

TEST_F(ControlsTest, SteeringDragsAFingerThatCrossesTheWidthInFortyEightStepsAfterItsEaseIn) {
    screen->mode = FocusClient::Steering::Steer;
    menuOf({button(260, 400, "in the middle")}); // the finger begins off it
    pressControl(Control::Right);
    step(20);
    releaseControl(Control::Right);
    step(1);
    ASSERT_EQ(screen->events.size(), 22u); // began, 20 moves, ended
    EXPECT_EQ(screen->events.front().phase, 'b');
    EXPECT_EQ(screen->events.front().id, kSteerTouchId);
    EXPECT_FALSE(Rect(240, 390, 40, 20).containsPoint(screen->events.front().at));
    EXPECT_EQ(screen->events.back().phase, 'e');
    const float full = 520.0f / kSteerCrossSteps;
    for (int i = 1; i <= 20; ++i) {
        const float dx = screen->events[static_cast<size_t>(i)].at.x - screen->events[static_cast<size_t>(i - 1)].at.x;
        EXPECT_NEAR(dx, full * std::min(1.0f, static_cast<float>(i) / kSteerEaseSteps), 1e-3) << i;
        EXPECT_EQ(screen->events[static_cast<size_t>(i)].at.y, screen->events[0].at.y);
    }
    EXPECT_FALSE(isFingerDown());
    EXPECT_TRUE(pressed.empty());
    // Only the two controls were noted.
    EXPECT_EQ(noted, (std::vector<Kind>{Kind::ControlPressed, Kind::ControlReleased}));

    // The stick steers by its deflection, both ways at once.
    screen->events.clear();
    moveStick(Vec2(0.5f, -0.5f));
    step(kSteerEaseSteps + 1);
    const Screen::Event& last = screen->events.back();
    const Screen::Event& before = screen->events[screen->events.size() - 2];
    EXPECT_NEAR(last.at.x - before.at.x, full * 0.5f, 1e-3);
    EXPECT_NEAR(last.at.y - before.at.y, -full * 0.5f, 1e-3);
}

TEST_F(ControlsTest, AFingerStaysStillUnderAPanelIsLiftedWithNothingToSteerAndGoesWithItsScene) {
    screen->mode = FocusClient::Steering::Steer;
    pressControl(Control::Left);
    step(5);
    // A panel comes up: the finger neither moves nor ends (an end there would be a tap on it).
    screen->mode = FocusClient::Steering::Panel;
    const size_t events = screen->events.size();
    step(30);
    EXPECT_EQ(screen->events.size(), events);
    EXPECT_TRUE(isFingerDown());
    // The panel goes: the held finger ends first, then a new one steers on.
    screen->mode = FocusClient::Steering::Steer;
    step(1);
    ASSERT_EQ(screen->events.size(), events + 3);
    EXPECT_EQ(screen->events[events].phase, 'e');
    EXPECT_EQ(screen->events[events + 1].phase, 'b');
    EXPECT_EQ(screen->events[events + 2].phase, 'm');
    // The aircraft is lost: the finger is lifted and none begins until it flies again.
    screen->mode = FocusClient::Steering::Absent;
    step(10);
    EXPECT_EQ(screen->events.back().phase, 'e');
    EXPECT_FALSE(isFingerDown());
    screen->mode = FocusClient::Steering::Steer;
    step(1);
    EXPECT_TRUE(isFingerDown());

    // The battle is left with the key still held: the next screen never hears of the finger.
    Scene* next = Scene::create();
    Screen* nextScreen = createNode<Screen>();
    next->addChild(nextScreen);
    director().replaceScene(next);
    releaseControl(Control::Left);
    step(3);
    EXPECT_FALSE(isFingerDown());
    EXPECT_TRUE(nextScreen->events.empty());
    EXPECT_EQ(director().getTouchDispatcher().activeTouchCount(), 0u);
}

TEST_F(ControlsTest, StartIsTheBackKeyWhereTheScreenSteers) {
    struct Keys : KeypadDelegate {
        int back = 0;
        void keyBackClicked() override { ++back; }
    } keys;
    director().getKeypadDispatcher().addDelegate(&keys);
    screen->mode = FocusClient::Steering::Steer;
    tapControl(Control::Start);
    EXPECT_EQ(keys.back, 1);
    EXPECT_TRUE(isSteering());
    // The back key it made is not noted on its own.
    EXPECT_EQ(noted, (std::vector<Kind>{Kind::ControlPressed, Kind::ControlReleased}));
    director().getKeypadDispatcher().removeDelegate(&keys);
}

} // namespace
} // namespace enginetest
