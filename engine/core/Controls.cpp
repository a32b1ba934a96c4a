// The controls: what is held, the steering finger, the focus over the menus in use and its
// highlight. See Controls.h.
#include "engine/core/Controls.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/HostInput.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"

namespace engine {
namespace {

using Steering = FocusClient::Steering;

constexpr const char* kNames[kControlCount] = {"up", "down", "left", "right", "accept", "start"};
// A direction held on a screen of buttons moves the focus again after 0.4 s, then every 7 steps.
constexpr int kRepeatDelaySteps = 24;
constexpr int kRepeatSteps = 7;
// The stick presses a direction on a screen of buttons past this deflection, and lets go under
// the second (the gap keeps a stick held near the threshold from pressing again and again).
constexpr float kStickPress = 0.6f;
constexpr float kStickRelease = 0.3f;
// The highlight: an outline this many points wide, this far outside the button.
constexpr float kOutlineWidth = 3;
constexpr float kOutlineGap = 2;
// Rows of the reading order: buttons whose centres are this close in height share a row.
constexpr float kRowTolerance = 12;
// Where a tap anywhere, or the steering finger, may begin, as fractions of the view: the first
// of these that no button covers.
constexpr Vec2 kFreePoints[] = {{0.5f, 0.5f}, {0.5f, 0.4f},  {0.5f, 0.6f},  {0.3f, 0.5f},
                                {0.7f, 0.5f}, {0.5f, 0.25f}, {0.5f, 0.75f}, {0.5f, 0.1f}};

struct State {
    bool held[kControlCount] = {};
    int heldSteps[kControlCount] = {}; // steps a direction has been held on a screen of buttons
    Vec2 stick;
    int stickDirection = -1; // the direction the stick presses on a screen of buttons; -1: none
    int stickSteps = 0;
    bool fingerDown = false;
    Vec2 finger;                       // where the steering finger is, scene points
    int steerSteps = 0;                // steps it has moved since it began (the ease-in)
    const Scene* fingerScene = nullptr; // the scene it began in; compared, never used
    Steering lastSteering = Steering::None;
    const MenuItem* looseFocus = nullptr; // the focus on a screen's own button (outside menus);
    uint64_t looseStamp = 0;              // compared, never used, and its stamp
    bool focusShown = false;             // the controls were used since the last touch
    const Scene* directedScene = nullptr; // where a direction last moved the focus
};

State& state() {
    static State s;
    return s;
}

bool isDirection(Control c) { return c == Control::Up || c == Control::Down || c == Control::Left || c == Control::Right; }

Vec2 unit(Control c) {
    switch (c) {
    case Control::Up: return {0, 1};
    case Control::Down: return {0, -1};
    case Control::Left: return {-1, 0};
    case Control::Right: return {1, 0};
    default: return {};
    }
}

FocusClient* clientOf(const Scene* scene) {
    if (!scene) return nullptr;
    for (Node* child : scene->getChildren())
        if (auto* client = dynamic_cast<FocusClient*>(child)) return client;
    return nullptr;
}

Steering steeringOf(const Scene* scene) {
    const FocusClient* client = clientOf(scene);
    return client ? client->steering() : Steering::None;
}

bool steers(Steering s) { return s == Steering::Steer || s == Steering::Absent; }

// --- the buttons in use ---

struct Entry {
    MenuItem* item;
    Menu* menu; // nullptr: a screen's own button

    Rect world; // the item's box in scene points
    Vec2 centre() const { return {world.getMidX(), world.getMidY()}; }
};

Rect worldBox(const MenuItem* item) {
    const AffineTransform toWorld = item->getParent()->nodeToWorldTransform();
    const Rect box = item->boundingBox();
    const Vec2 corners[] = {toWorld.apply({box.getMinX(), box.getMinY()}), toWorld.apply({box.getMaxX(), box.getMinY()}),
                            toWorld.apply({box.getMinX(), box.getMaxY()}), toWorld.apply({box.getMaxX(), box.getMaxY()})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

bool inView(const Entry& e, Size view) {
    const Vec2 c = e.centre();
    return c.x >= 0 && c.x <= view.width && c.y >= 0 && c.y <= view.height && e.world.size.width > 0;
}

// The enabled, visible items of the enabled, visible, running menus under `node` whose centre
// lies in the view (a touch there reaches them, as a finger's would).
void collect(Node* node, Size view, std::vector<Entry>& out) {
    if (!node->isVisible()) return;
    if (auto* menu = dynamic_cast<Menu*>(node)) {
        if (!menu->isEnabled() || !menu->isRunning()) return;
        for (Node* child : menu->getChildren()) {
            auto* item = dynamic_cast<MenuItem*>(child);
            if (!item || !item->isVisible() || !item->isEnabled()) continue;
            const Entry entry{item, menu, worldBox(item)};
            if (inView(entry, view)) out.push_back(entry);
        }
        return;
    }
    for (Node* child : node->getChildren())
        collect(child, view, out);
}

// Reading order: rows from the top, each from the left.
std::vector<Entry> activeEntries(Scene* scene) {
    std::vector<Entry> entries;
    if (!scene) return entries;
    const Size view = Director::getInstance()->getWinSize();
    collect(scene, view, entries);
    if (const FocusClient* client = clientOf(scene)) {
        std::vector<MenuItem*> own;
        client->focusItems(own);
        for (MenuItem* item : own) {
            if (!item || !item->isVisible() || !item->isEnabled() || !item->getParent()) continue;
            const Entry entry{item, nullptr, worldBox(item)};
            if (inView(entry, view)) entries.push_back(entry);
        }
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.centre().y > b.centre().y; });
    for (size_t row = 0; row < entries.size();) {
        size_t end = row + 1;
        while (end < entries.size() && entries[row].centre().y - entries[end].centre().y <= kRowTolerance)
            ++end;
        std::stable_sort(entries.begin() + static_cast<long>(row), entries.begin() + static_cast<long>(end),
                         [](const Entry& a, const Entry& b) { return a.centre().x < b.centre().x; });
        row = end;
    }
    return entries;
}

// The focused entry: the latest cursor set among the menus in use, else the first in reading order.
int currentIndex(const std::vector<Entry>& entries) {
    int best = -1;
    uint64_t stamp = 0;
    const State& s = state();
    for (size_t i = 0; i < entries.size(); ++i) {
        const Menu* menu = entries[i].menu;
        const bool focused = menu ? menu->getFocusedItem() == entries[i].item : s.looseFocus == entries[i].item;
        const uint64_t itsStamp = menu ? menu->getFocusStamp() : s.looseStamp;
        if (focused && itsStamp >= stamp) {
            best = static_cast<int>(i);
            stamp = itsStamp;
        }
    }
    return best >= 0 || entries.empty() ? best : 0;
}

Vec2 freePoint(const std::vector<Entry>& entries) {
    const Size view = Director::getInstance()->getWinSize();
    for (const Vec2& f : kFreePoints) {
        const Vec2 at(f.x * view.width, f.y * view.height);
        if (std::none_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.world.containsPoint(at); })) return at;
    }
    return Vec2(view.width / 2, view.height / 2);
}

void setFocus(const Entry& e) {
    if (e.menu) {
        e.menu->setFocusedItem(e.item);
        return;
    }
    state().looseFocus = e.item;
    state().looseStamp = Menu::nextFocusStamp();
}

void tap(Vec2 at) {
    TouchDispatcher& touches = Director::getInstance()->getTouchDispatcher();
    touches.touchesBegan({{kTapTouchId, at}});
    touches.touchesEnded({{kTapTouchId, at}});
}

// --- focus moves and presses ---

// Whether the focus shows on `scene`: once the controls were used since the last touch, and on a
// screen that takes a tap anywhere only once a direction moved it there.
bool focusVisibleOn(const Scene* scene) {
    const State& s = state();
    const FocusClient* client = clientOf(scene);
    return s.focusShown && (!client || !client->takesTapAnywhere() || s.directedScene == scene);
}

// The nearest entry in the direction, counting distance across it double, among those within
// 45 degrees of it first; when none lies that way, the next (right, down) or previous (left,
// up) in reading order, round the end.
int neighbour(const std::vector<Entry>& entries, int from, Control direction) {
    const Vec2 d = unit(direction);
    const Vec2 c = entries[static_cast<size_t>(from)].centre();
    int best = -1;
    float bestScore = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (static_cast<int>(i) == from) continue;
        const Vec2 v = entries[i].centre() - c;
        const float along = v.x * d.x + v.y * d.y;
        const float across = std::fabs(v.x * d.y - v.y * d.x);
        if (along < 1) continue;
        const float score = along + 2 * across + (across > along ? 1e6f : 0.0f);
        if (best < 0 || score < bestScore) best = static_cast<int>(i), bestScore = score;
    }
    if (best >= 0) return best;
    const int n = static_cast<int>(entries.size());
    const int step = direction == Control::Right || direction == Control::Down ? 1 : n - 1;
    return (from + step) % n;
}

// The running scene, unless a transition runs (its buttons are on their way in or out).
Scene* settledScene() {
    Scene* scene = Director::getInstance()->getRunningScene();
    return dynamic_cast<TransitionScene*>(scene) ? nullptr : scene;
}

void navigate(Control direction) {
    State& s = state();
    Scene* scene = settledScene();
    if (!scene) return;
    if (direction == Control::Left || direction == Control::Right) {
        const int page = direction == Control::Left ? -1 : 1;
        Vec2 from, to;
        if (const FocusClient* client = clientOf(scene); client && client->pageDrag(page, from, to)) {
            TouchDispatcher& touches = Director::getInstance()->getTouchDispatcher();
            touches.touchesBegan({{kTapTouchId, from}});
            touches.touchesMoved({{kTapTouchId, to}});
            touches.touchesEnded({{kTapTouchId, to}});
            return;
        }
    }
    std::vector<Entry> entries = activeEntries(scene);
    if (entries.empty()) return;
    if (direction == Control::Left || direction == Control::Right) {
        const int page = direction == Control::Left ? -1 : 1;
        for (const Entry& e : entries) {
            if (e.item->getPageKey() != page) continue;
            tap(e.centre());
            return;
        }
    }
    const int current = currentIndex(entries);
    const bool shown = focusVisibleOn(scene);
    s.focusShown = true;
    s.directedScene = scene;
    // The first direction shows where the focus is; the next ones move it.
    const Entry& target = entries[static_cast<size_t>(shown ? neighbour(entries, current, direction) : current)];
    setFocus(target);
}

void press() {
    Scene* scene = settledScene();
    if (!scene) return;
    const FocusClient* client = clientOf(scene);
    if (client && steers(client->steering())) return; // a flight: accept does nothing
    const std::vector<Entry> entries = activeEntries(scene);
    const bool anywhere = client && client->takesTapAnywhere() && !focusVisibleOn(scene);
    if (anywhere || entries.empty()) {
        Vec2 at;
        if (!client || !client->tapPoint(at)) at = freePoint(entries);
        tap(at);
        return;
    }
    state().focusShown = true;
    const Entry& target = entries[static_cast<size_t>(currentIndex(entries))];
    setFocus(target);
    tap(target.centre());
}

// --- the steering finger ---

Vec2 heldDirection() {
    const State& s = state();
    Vec2 d;
    for (Control c : {Control::Up, Control::Down, Control::Left, Control::Right})
        if (s.held[static_cast<int>(c)]) d = d + unit(c);
    if (d.x != 0 || d.y != 0) {
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        return Vec2(d.x / length, d.y / length);
    }
    const float length = std::sqrt(s.stick.x * s.stick.x + s.stick.y * s.stick.y);
    return length > 1 ? Vec2(s.stick.x / length, s.stick.y / length) : s.stick;
}

void endFinger() {
    State& s = state();
    if (!s.fingerDown) return;
    s.fingerDown = false;
    Director::getInstance()->getTouchDispatcher().touchesEnded({{kSteerTouchId, s.finger}});
}

void steer(Scene* scene, Vec2 direction) {
    State& s = state();
    TouchDispatcher& touches = Director::getInstance()->getTouchDispatcher();
    if (!s.fingerDown) {
        s.fingerDown = true;
        s.fingerScene = scene;
        s.steerSteps = 0;
        s.finger = freePoint(activeEntries(scene));
        touches.touchesBegan({{kSteerTouchId, s.finger}});
    }
    const float ease = std::min(1.0f, static_cast<float>(s.steerSteps + 1) / kSteerEaseSteps);
    const float speed = Director::getInstance()->getWinSize().width / kSteerCrossSteps * ease;
    s.finger = s.finger + Vec2(direction.x * speed, direction.y * speed);
    ++s.steerSteps;
    touches.touchesMoved({{kSteerTouchId, s.finger}});
}

// A held direction, and the stick past its threshold, repeat on a screen of buttons.
void repeatDirections() {
    State& s = state();
    auto due = [](int steps) { return steps == kRepeatDelaySteps || (steps > kRepeatDelaySteps && (steps - kRepeatDelaySteps) % kRepeatSteps == 0); };
    for (Control c : {Control::Up, Control::Down, Control::Left, Control::Right}) {
        const int i = static_cast<int>(c);
        if (s.held[i] && due(++s.heldSteps[i])) navigate(c);
    }
    const float x = s.stick.x, y = s.stick.y;
    if (s.stickDirection < 0) {
        if (std::max(std::fabs(x), std::fabs(y)) < kStickPress) return;
        const Control c = std::fabs(x) > std::fabs(y) ? (x > 0 ? Control::Right : Control::Left) : (y > 0 ? Control::Up : Control::Down);
        s.stickDirection = static_cast<int>(c);
        s.stickSteps = 0;
        navigate(c);
        return;
    }
    const Vec2 d = unit(static_cast<Control>(s.stickDirection));
    if (x * d.x + y * d.y < kStickRelease) {
        s.stickDirection = -1;
        return;
    }
    if (due(++s.stickSteps)) navigate(static_cast<Control>(s.stickDirection));
}

bool noteControl(HostInput::Kind kind, Control control) {
    HostInput input;
    input.kind = kind;
    input.text = controlName(control);
    return noteHostInput(input);
}

} // namespace

const char* controlName(Control control) { return kNames[static_cast<int>(control)]; }

bool controlByName(const std::string& name, Control& out) {
    for (int i = 0; i < kControlCount; ++i) {
        if (name != kNames[i]) continue;
        out = static_cast<Control>(i);
        return true;
    }
    return false;
}

void pressControl(Control control) {
    if (!noteControl(HostInput::Kind::ControlPressed, control)) return;
    HostInputMute mute;
    State& s = state();
    const int i = static_cast<int>(control);
    s.held[i] = true;
    s.heldSteps[i] = 0;
    Scene* scene = Director::getInstance()->getRunningScene();
    if (isDirection(control)) {
        if (!steers(steeringOf(scene))) navigate(control);
    } else if (control == Control::Accept) {
        press();
    } else if (steeringOf(scene) != Steering::None) {
        Director::getInstance()->getKeypadDispatcher().dispatchBack(); // start pauses a battle
    } else {
        press();
    }
}

void releaseControl(Control control) {
    if (!noteControl(HostInput::Kind::ControlReleased, control)) return;
    state().held[static_cast<int>(control)] = false;
}

void moveStick(Vec2 at) {
    HostInput input;
    input.kind = HostInput::Kind::Stick;
    input.stick = at;
    if (!noteHostInput(input)) return;
    state().stick = at;
}

void releaseAllControls() {
    for (int i = 0; i < kControlCount; ++i)
        if (state().held[i]) releaseControl(static_cast<Control>(i));
    if (state().stick.x != 0 || state().stick.y != 0) moveStick(Vec2());
}

void stepControls() {
    State& s = state();
    const bool anyHeld = std::any_of(std::begin(s.held), std::end(s.held), [](bool h) { return h; });
    if (!anyHeld && s.stick.x == 0 && s.stick.y == 0 && !s.fingerDown) return;
    HostInputMute mute;
    Director* director = Director::getInstance();
    Scene* scene = director->getRunningScene();
    if (s.fingerDown && s.fingerScene != scene) { // the scene it steered is gone
        director->getTouchDispatcher().forgetTouch(kSteerTouchId);
        s.fingerDown = false;
    }
    if (!scene) return;
    const Steering mode = steeringOf(scene);
    const Vec2 direction = heldDirection();
    switch (mode) {
    case Steering::Steer:
        // A finger held still under a panel ends now the panel is gone, where it cannot tap it.
        if (s.lastSteering == Steering::Panel) endFinger();
        if (direction.x != 0 || direction.y != 0) steer(scene, direction);
        else endFinger();
        s.stickDirection = -1;
        break;
    case Steering::Absent:
        endFinger();
        s.stickDirection = -1;
        break;
    case Steering::Panel:
    case Steering::None: repeatDirections(); break;
    }
    s.lastSteering = mode;
}

void drawFocus(Renderer& renderer) {
    Scene* scene = settledScene();
    if (!scene || !focusVisibleOn(scene) || steers(steeringOf(scene))) return;
    const std::vector<Entry> entries = activeEntries(scene);
    if (entries.empty()) return;
    const Rect box = entries[static_cast<size_t>(currentIndex(entries))].world;
    // A warm outline that pulses gently (read from the step count: drawing changes nothing).
    const float pulse = 0.75f + 0.25f * std::sin(static_cast<float>(Director::getInstance()->getTotalSteps()) * 0.12f);
    const auto a = static_cast<uint8_t>(255 * pulse);
    const auto premultiply = [&](int channel) { return static_cast<uint8_t>(static_cast<float>(channel) * pulse); };
    const uint8_t r = premultiply(255), g = premultiply(214), b = premultiply(64);
    const float x0 = box.getMinX() - kOutlineGap - kOutlineWidth, x1 = box.getMaxX() + kOutlineGap + kOutlineWidth;
    const float y0 = box.getMinY() - kOutlineGap - kOutlineWidth, y1 = box.getMaxY() + kOutlineGap + kOutlineWidth;
    const float w = kOutlineWidth;
    const Rect bars[] = {Rect(x0, y0, x1 - x0, w), Rect(x0, y1 - w, x1 - x0, w), Rect(x0, y0, w, y1 - y0), Rect(x1 - w, y0, w, y1 - y0)};
    for (const Rect& bar : bars) {
        const Vertex quad[4] = {{bar.getMinX(), bar.getMinY(), r, g, b, a, 0, 0},
                                {bar.getMaxX(), bar.getMinY(), r, g, b, a, 0, 0},
                                {bar.getMinX(), bar.getMaxY(), r, g, b, a, 0, 0},
                                {bar.getMaxX(), bar.getMaxY(), r, g, b, a, 0, 0}};
        renderer.drawQuad(nullptr, blend::premultiplied, quad);
    }
}

void hideFocus() {
    state().focusShown = false;
    state().directedScene = nullptr;
}

void resetControls() { state() = State(); }

MenuItem* focusedItem() {
    Scene* scene = Director::getInstance()->getRunningScene();
    const std::vector<Entry> entries = activeEntries(scene);
    return entries.empty() ? nullptr : entries[static_cast<size_t>(currentIndex(entries))].item;
}

bool isSteering() { return steers(steeringOf(Director::getInstance()->getRunningScene())); }

bool isFocusShown() { return state().focusShown; }
bool isFingerDown() { return state().fingerDown; }

} // namespace engine
