// Touches through menus and layers, the back and menu keys, and named notifications.
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/core/NotificationCenter.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"

namespace enginetest {
namespace {
using namespace engine;

// A touch-enabled layer (all touches at once) that counts what reaches it.
class TouchLayer : public Layer {
public:
    static TouchLayer* create() { return createNode<TouchLayer>(); }
    // The counters add up touches rather than calls, so one call carrying two touches counts as
    // two.
    void onTouchesBegan(const TouchList& t) override { began += static_cast<int>(t.size()); }
    void onTouchesMoved(const TouchList& t) override { moved += static_cast<int>(t.size()); }
    void onTouchesEnded(const TouchList& t) override { ended += static_cast<int>(t.size()); }
    void keyBackClicked() override { ++back; }
    void keyMenuClicked() override { ++menu; }
    int began = 0, moved = 0, ended = 0, back = 0, menu = 0;
};

// The menu sits on the screen centre (260, 400); its one 40 x 40 item is at the centre.
class MenuTouchTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        texture = Texture2D::createWithPixels(40, 40, std::vector<uint8_t>(40 * 40 * 4, 255));
        Scene* scene = runScene();
        layer = TouchLayer::create();
        layer->setTouchEnabled(true);
        scene->addChild(layer);
        normal = Sprite::createWithTexture(texture.get());
        pressed = Sprite::createWithTexture(texture.get());
        item = MenuItemSprite::create(normal, pressed, [this](Ref* sender) { senders.push_back(sender); });
        menu = Menu::create({item});
        // The menu is a child of the layer, so hiding or removing the layer takes the menu along.
        // The tests below rely on that.
        layer->addChild(menu, 1);
    }
    // Begins and ends a touch at one point with no step in between. The item's call-back has run
    // by the time this returns, so tests can check senders straight away.
    void tap(Vec2 at, int id = 1) {
        TouchDispatcher& touches = director().getTouchDispatcher();
        touches.touchesBegan({{id, at}});
        touches.touchesEnded({{id, at}});
    }
    RefPtr<Texture2D> texture;
    // These are plain pointers to nodes that the scene tree keeps alive. Once a test lets the
    // layer be freed, none of them may be used.
    TouchLayer* layer = nullptr;
    Sprite *normal = nullptr, *pressed = nullptr;
    MenuItemSprite* item = nullptr;
    Menu* menu = nullptr;
    std::vector<Ref*> senders;
};

TEST_F(MenuTouchTest, TouchOnTheItemCallsBackWithTheSenderAndIsSwallowed) {
    // The item covers x 240 to 280 and y 380 to 420, so a touch 5 points off its centre each way
    // is still inside.
    tap({265, 395});
    ASSERT_EQ(senders.size(), 1u);
    EXPECT_EQ(senders[0], item);
    EXPECT_EQ(layer->began, 0);
    EXPECT_EQ(layer->ended, 0);
}

TEST_F(MenuTouchTest, TouchElsewhereReachesTheLayer) {
    tap({30, 700});
    EXPECT_TRUE(senders.empty());
    EXPECT_EQ(layer->began, 1);
    EXPECT_EQ(layer->ended, 1);
}

TEST_F(MenuTouchTest, DisabledItemOrMenuDoesNothing) {
    // Item and menu are disabled one at a time, so each switch is shown to be enough alone. The
    // last tap, with both enabled, proves that the empty list came from the switches and not from
    // a missed target.
    item->setEnabled(false);
    tap({260, 400});
    item->setEnabled(true);
    menu->setEnabled(false);
    tap({260, 400});
    EXPECT_TRUE(senders.empty());
    menu->setEnabled(true);
    tap({260, 400});
    EXPECT_EQ(senders.size(), 1u);
}

// A disabled item with a locked callback takes the tap (the layer under it hears nothing) and
// calls only that, without showing its pressed image; released outside it or in a disabled
// menu, nothing; enabled again, only its own callback.
TEST_F(MenuTouchTest, LockedItemTakesTheTapAndCallsItsLockedCallback) {
    std::vector<Ref*> locked;
    item->setLockedCallback([&locked](Ref* sender) { locked.push_back(sender); });
    item->setEnabled(false);
    TouchDispatcher& touches = director().getTouchDispatcher();
    touches.touchesBegan({{1, {260, 400}}});
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(pressed->isVisible());
    touches.touchesEnded({{1, {260, 400}}});
    EXPECT_EQ(locked, std::vector<Ref*>{item});
    EXPECT_TRUE(senders.empty());
    EXPECT_EQ(layer->began, 0);

    touches.touchesBegan({{1, {260, 400}}});
    touches.touchesMoved({{1, {400, 100}}});
    touches.touchesEnded({{1, {400, 100}}});
    menu->setEnabled(false);
    tap({260, 400});
    EXPECT_EQ(locked.size(), 1u);

    menu->setEnabled(true);
    item->setEnabled(true);
    tap({260, 400});
    EXPECT_EQ(locked.size(), 1u);
    EXPECT_EQ(senders.size(), 1u);
}

TEST_F(MenuTouchTest, SelectedImageShowsWhilePressed) {
    TouchDispatcher& touches = director().getTouchDispatcher();
    // The two images are separate sprites that swap visibility; the item never draws both at once.
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(pressed->isVisible());
    touches.touchesBegan({{1, {260, 400}}});
    EXPECT_FALSE(normal->isVisible());
    EXPECT_TRUE(pressed->isVisible());
    EXPECT_TRUE(item->isSelected());
    touches.touchesEnded({{1, {260, 400}}});
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(pressed->isVisible());
}

TEST_F(MenuTouchTest, ReleasingOutsideTheItemCancelsIt) {
    TouchDispatcher& touches = director().getTouchDispatcher();
    touches.touchesBegan({{1, {260, 400}}});
    // Moving off the item deselects it but does not give the touch back: the menu keeps its claim
    // until the release, which is why the layer hears no move.
    touches.touchesMoved({{1, {400, 100}}});
    EXPECT_FALSE(item->isSelected());
    touches.touchesEnded({{1, {400, 100}}});
    EXPECT_TRUE(senders.empty());
    EXPECT_EQ(layer->moved, 0) << "the menu claimed the touch";
    // The dispatcher has to forget the touch at its end even though no item was activated;
    // otherwise a stale entry would stay under id 1.
    EXPECT_EQ(director().getTouchDispatcher().activeTouchCount(), 0u);
}

// A finger that goes down near the item's edge and rolls a point or two while the item changes
// under it (a pulse shrinking it, a slide moving it) still presses it; one that drags away
// beyond the slop and lifts off the item does not.
TEST_F(MenuTouchTest, ATapCountsWhileTheItemShrinksOrMovesUnderTheFinger) {
    struct Case {
        const char* what;
        float scale;   // the item's scale while the finger is down
        Vec2 shift;    // how far the item moves while the finger is down
        Vec2 drag;     // where the finger lifts, from where it went down
        bool pressed;
    };
    const Case cases[] = {
        {"still", 1, {}, {1, 1}, true},
        {"shrinks from under the finger", 0.8f, {}, {1, -1}, true},
        {"slides away under a still finger", 1, {0, -60}, {0, 0}, true},
        {"slides away, the finger rolls within the slop", 1, {0, -60}, {-8, 8}, true},
        {"shrinks and the finger drags off", 0.8f, {}, {40, 0}, false},
        {"dragged off a still item", 1, {}, {0, 40}, false},
    };
    TouchDispatcher& touches = director().getTouchDispatcher();
    for (const Case& c : cases) {
        senders.clear();
        item->setScale(1);
        item->setPosition(0, 0);
        const Vec2 down(278, 418); // inside the item, 2 points from its corner
        touches.touchesBegan({{1, down}});
        item->setScale(c.scale);
        item->setPosition(c.shift);
        touches.touchesMoved({{1, down + Vec2(c.drag.x / 2, c.drag.y / 2)}});
        EXPECT_EQ(item->isSelected(), c.pressed) << c.what;
        touches.touchesMoved({{1, down + c.drag}});
        touches.touchesEnded({{1, down + c.drag}});
        EXPECT_EQ(senders.size(), c.pressed ? 1u : 0u) << c.what;
        EXPECT_FALSE(item->isSelected()) << c.what;
    }
    // A finger that lifts far from where it went down, with no move between, is no tap either.
    senders.clear();
    item->setScale(1);
    item->setPosition(0, 0);
    touches.touchesBegan({{1, {260, 400}}});
    touches.touchesEnded({{1, {100, 100}}});
    EXPECT_TRUE(senders.empty());
}

TEST_F(MenuTouchTest, HiddenMenuOrHiddenParentTakesNoTouch) {
    // The menu's own visible flag is still true here. It has to look at its ancestors as well
    // before it claims a touch.
    layer->setVisible(false);
    tap({260, 400});
    EXPECT_TRUE(senders.empty());
    EXPECT_EQ(layer->began, 1); // the layer itself still listens
}

// The usual "close" button: the call-back removes the layer holding the menu, which frees the
// layer, the menu and the item while the touch is still being dispatched.
TEST_F(MenuTouchTest, CallbackThatRemovesItsOwnMenuIsSafe) {
    // The scene is fetched first because the fixture's layer, menu and item pointers are not to be
    // used after the call-back has run.
    Scene* scene = director().getRunningScene();
    item->setCallback([this](Ref*) { layer->removeFromParent(); });
    tap({260, 400});
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // The second tap lands on an empty scene. Had the dispatcher kept a delegate of the removed
    // nodes, it would call it here.
    tap({260, 400});
}

TEST_F(MenuTouchTest, SecondFingerDoesNotStealTheMenu) {
    TouchDispatcher& touches = director().getTouchDispatcher();
    touches.touchesBegan({{1, {260, 400}}});
    // This finger is inside the item too, 2 points from its centre. The menu follows one touch at
    // a time, so it declines this one, and lifting it neither activates the item nor ends the
    // first finger's press.
    touches.touchesBegan({{2, {262, 402}}});
    touches.touchesEnded({{2, {262, 402}}});
    EXPECT_TRUE(senders.empty());
    touches.touchesEnded({{1, {260, 400}}});
    EXPECT_EQ(senders.size(), 1u);
    EXPECT_EQ(layer->began, 1); // the second finger went to the layer
}

TEST_F(MenuTouchTest, LayerOffStageHearsNothing) {
    // Nothing turns touch off here; being outside the running scene is enough to cut the layer
    // off.
    layer->removeFromParentAndCleanup(false);
    RefPtr<TouchLayer> keep = layer; // still alive, just not running
    tap({30, 700});
    EXPECT_EQ(keep->began, 0);
}

// --- keys ---

using KeypadTest = EngineTest;

TEST_F(KeypadTest, BackAndMenuReachKeypadEnabledLayersWhileTheyRun) {
    Scene* scene = runScene();
    TouchLayer* listening = TouchLayer::create();
    TouchLayer* deaf = TouchLayer::create();
    // The keypad is enabled before the layer is on stage, so the wish has to be remembered and
    // take effect once the layer runs.
    listening->setKeypadEnabled(true);
    scene->addChild(listening);
    scene->addChild(deaf);
    KeypadDispatcher& keys = director().getKeypadDispatcher();
    keys.dispatchBack();
    keys.dispatchMenu();
    keys.dispatchBack();
    EXPECT_EQ(listening->back, 2);
    EXPECT_EQ(listening->menu, 1);
    EXPECT_EQ(deaf->back, 0);
    // Taken before the removal, this reference keeps the layer alive so that its counters can
    // still be read and it can be added again below.
    RefPtr<TouchLayer> keep = listening;
    listening->removeFromParent();
    keys.dispatchBack();
    EXPECT_EQ(keep->back, 2);
    // The flag is cleared while the layer is off stage. Adding it back must not revive the old
    // registration, so the count stays at 2.
    listening->setKeypadEnabled(false);
    scene->addChild(listening);
    keys.dispatchBack();
    EXPECT_EQ(keep->back, 2);
}

TEST_F(KeypadTest, HandlerThatRemovesAnotherListenerDuringDispatch) {
    Scene* scene = runScene();
    // A listener that takes another one out of the scene from inside its own key call-back, which
    // changes the dispatcher's listeners while it is going through them.
    struct Remover : Layer {
        void keyBackClicked() override {
            if (victim) victim->removeFromParent();
            ++back;
        }
        // Nothing clears this pointer after the removal, so the test presses back only once.
        Node* victim = nullptr;
        int back = 0;
    };
    Remover* first = createNode<Remover>();
    TouchLayer* second = TouchLayer::create();
    first->victim = second;
    first->setKeypadEnabled(true);
    second->setKeypadEnabled(true);
    scene->addChild(first);
    scene->addChild(second);
    director().getKeypadDispatcher().dispatchBack();
    // Only the remover's count and the removal itself are checked; whether the second layer hears
    // this key press is left open.
    EXPECT_EQ(first->back, 1);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

// --- notifications ---

class NotificationTest : public EngineTest {
protected:
    void TearDown() override {
        // The centre is shared by all tests and the call-backs capture locals of a test, so each
        // registration must go before the next test posts. The loop variable is a reference
        // because the observer is identified by its address: a copy would have another address and
        // remove nothing.
        for (const int& o : observers) NotificationCenter::getInstance().removeAllObservers(&o);
        EngineTest::TearDown();
    }
    NotificationCenter& centre() { return NotificationCenter::getInstance(); }
    // Only the addresses serve, as three distinct observer identities; the values are not read.
    int observers[3] = {0, 0, 0};
    std::vector<std::string> calls;
};

TEST_F(NotificationTest, PostReachesObserversOfThatNameInOrderWithTheObject) {
    RefPtr<Node> payload = Node::create();
    Ref* received = nullptr;
    centre().addObserver(&observers[0], "ping", [&](Ref* o) {
        calls.push_back("0");
        received = o;
    });
    centre().addObserver(&observers[1], "ping", [&](Ref*) { calls.push_back("1"); });
    centre().addObserver(&observers[1], "ping", [&](Ref*) { calls.push_back("1 again"); }); // registers once
    centre().addObserver(&observers[2], "pong", [&](Ref*) { calls.push_back("2"); });
    centre().postNotification("ping", payload.get());
    EXPECT_EQ(calls, (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(received, payload.get());
    // Only observer 0 leaves. The second post carries no object and reaches observer 1 once more,
    // which makes the log "0", "1", "1"; "pong" has never been posted.
    centre().removeObserver(&observers[0], "ping");
    centre().postNotification("ping");
    EXPECT_EQ(calls, (std::vector<std::string>{"0", "1", "1"}));
}

TEST_F(NotificationTest, RemovalAndAdditionDuringAPost) {
    // The call-back drops its own registration and then goes on using what it captured, so the
    // centre has to keep the function alive until it returns. It also drops an observer whose turn
    // is still to come and adds one under the name being posted.
    centre().addObserver(&observers[0], "tick", [&](Ref*) {
        calls.push_back("0");
        centre().removeAllObservers(&observers[0]); // itself
        centre().removeObserver(&observers[1], "tick");
        centre().addObserver(&observers[2], "tick", [&](Ref*) { calls.push_back("2"); });
    });
    centre().addObserver(&observers[1], "tick", [&](Ref*) { calls.push_back("1"); });
    centre().postNotification("tick");
    EXPECT_EQ(calls, std::vector<std::string>{"0"}) << "removed observers are skipped, new ones wait";
    // Observers 0 and 1 are gone by now and the one added during the first post takes part, so
    // this post adds just "2".
    centre().postNotification("tick");
    EXPECT_EQ(calls, (std::vector<std::string>{"0", "2"}));
}

// A menu scaled to nothing (the first frame of a pop-in) takes no touch anywhere.
// Targeted delegates are asked in order of priority (lowest first; equal ones in the order
// they were added); one that claims a touch and swallows takes it from everyone after it, one
// that claims without swallowing leaves it to the rest, and the all-touches delegates come last.
class PriorityTest : public EngineTest {
protected:
    struct Targeted : TargetedTouchDelegate {
        // All delegates of a test write into the same log, held by reference, so the log shows the
        // order across them.
        Targeted(std::vector<std::string>& log, std::string name, bool claims)
            : log(log), name(std::move(name)), claims(claims) {}
        bool onTouchBegan(Touch*) override {
            log.push_back(name);
            // The answer decides whether the delegate claims the touch. It is a plain member, so a
            // test can change it between two touches without registering again.
            return claims;
        }
        std::vector<std::string>& log;
        std::string name;
        bool claims;
    };
    struct Standard : StandardTouchDelegate {
        explicit Standard(std::vector<std::string>& log) : log(log) {}
        void onTouchesBegan(const TouchList&) override { log.push_back("all"); }
        std::vector<std::string>& log;
    };
    // Sends one complete touch and returns a copy of the log, since the next call clears it. The
    // end matters: it releases touch 1, so the next call starts a new touch under the same id.
    std::vector<std::string> touchOnce() {
        log.clear();
        TouchDispatcher& d = director().getTouchDispatcher();
        d.touchesBegan({{1, Vec2(10, 10)}});
        d.touchesEnded({{1, Vec2(10, 10)}});
        return log;
    }
    std::vector<std::string> log;
};

TEST_F(PriorityTest, LowerPriorityFirstAndASwallowedTouchGoesNoFurther) {
    runScene();
    TouchDispatcher& d = director().getTouchDispatcher();
    // The delegates live on the stack and the dispatcher gets plain pointers to them, so each one
    // must be removed before the test returns; TearDown would come too late.
    Targeted menuLike(log, "-128", false), early(log, "-5 first", false), sameLater(log, "-5 second", false),
        late(log, "10", false);
    Standard all(log);
    // Added first and with priority 0, ahead of the 10 below, yet it comes last: priorities do not
    // mix the all-touches delegates with the targeted ones.
    d.addStandardDelegate(&all, 0);
    // The targeted delegates are added as 10, -5, -128, -5, so the expected order can come only
    // from their priorities and, for the two at -5, from the order of addition.
    d.addTargetedDelegate(&late, 10, true);
    d.addTargetedDelegate(&early, -5, true);
    d.addTargetedDelegate(&menuLike, -128, true);
    d.addTargetedDelegate(&sameLater, -5, true);
    EXPECT_EQ(touchOnce(), (std::vector<std::string>{"-128", "-5 first", "-5 second", "10", "all"}));

    early.claims = true; // claims and swallows: nobody after it hears the touch
    EXPECT_EQ(touchOnce(), (std::vector<std::string>{"-128", "-5 first"}));

    // With this one gone, "-5 second" is the older of the pair at -5, so the newcomer is asked
    // after it.
    d.removeDelegate(&early);
    Targeted keeps(log, "-5 shares", true);
    d.addTargetedDelegate(&keeps, -5, false); // claims but does not swallow
    EXPECT_EQ(touchOnce(), (std::vector<std::string>{"-128", "-5 second", "-5 shares", "10", "all"}));
    // The first -5 delegate was removed above; these four and the standard one are what is still
    // registered.
    for (TargetedTouchDelegate* t : {static_cast<TargetedTouchDelegate*>(&menuLike), static_cast<TargetedTouchDelegate*>(&sameLater),
                                     static_cast<TargetedTouchDelegate*>(&late), static_cast<TargetedTouchDelegate*>(&keeps)})
        d.removeDelegate(t);
    d.removeDelegate(&all);
}

TEST_F(MenuTouchTest, ScaledToZeroTakesNoTouch) {
    // A scale of 0 has no inverse, so no screen point can be mapped back into the menu. Several
    // points are tried because a made-up inverse could send all or some of them onto the item.
    menu->setScale(0);
    for (Vec2 at : {Vec2(260, 400), Vec2(0, 0), Vec2(10, 10)}) tap(at);
    EXPECT_TRUE(senders.empty());
    // The menu must work again at full size: the zero scale may not leave anything broken behind.
    menu->setScale(1);
    tap(Vec2(260, 400));
    EXPECT_EQ(senders.size(), 1u);
}

} // namespace
} // namespace enginetest

