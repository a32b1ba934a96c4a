/*
 * Brings the running screen in line with a changed view size. layoutForView, called directly or
 * through the notification that followViewSize subscribes to, updates the global metrics first,
 * because both ways of laying out rely on them. A ResizableScreen then rearranges itself in place;
 * another scene is rebuilt by name and replaced.
 */
#include "app/ViewLayout.h"

#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "app/GameGlobals.h"
#include "app/OverlayHost.h"
#include "app/Screens.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"

namespace app {
namespace {

// The overlays a rebuilt screen opens again; a character dialog's message is not known here.
constexpr const char* kReopenedOverlays[] = {"shop", "gift"};

// True only while createScreen runs in rebuild, so a factory can ask; the overlays are reopened
// after it is false again.
bool s_rebuilding = false;
// Its address is the key that adds and removes the observer; the value does not matter.
const int s_observerToken = 0;

// The screen layers of a scene: its children that are screens (overlay hosts or resizable).
template <class T> T* screenOf(engine::Scene* scene) {
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* screen = dynamic_cast<T*>(child)) return screen;
    return nullptr;
}

void rebuild(engine::Scene* scene) {
    const std::string name = scene->getName();
    // hasScreen also accepts overlay names, which createScreen does not look up, so they are ruled
    // out separately. A scene turned away here keeps running as it is.
    if (name.empty() || isOverlayName(name) || !hasScreen(name)) return;
    // Overlays sit two levels down, as children of the screen layer, and are recognised by their
    // node names. They are noted before the new scene is built.
    std::vector<std::string> overlays;
    for (engine::Node* layer : scene->getChildren())
        for (engine::Node* child : layer->getChildren())
            for (const char* overlay : kReopenedOverlays)
                if (child->getName() == overlay) overlays.emplace_back(overlay);
    s_rebuilding = true;
    engine::Scene* fresh = createScreen(name);
    s_rebuilding = false;
    if (!fresh) return;
    if (OverlayHost* host = screenOf<OverlayHost>(fresh))
        for (const std::string& overlay : overlays)
            host->showOverlay(overlay, "");
    engine::Director::getInstance()->replaceScene(fresh);
}

} // namespace

void layoutForView() {
    engine::Director* director = engine::Director::getInstance();
    // Copied before setScreenMetrics changes the globals: the comparison below and the screen's
    // own relayout need the former values.
    const engine::Size oldSize = winSize;
    const float oldRetina = fScaleRetina;
    setScreenMetrics(director->getWinSize(), director->getWinSizeInPixels());
    if (winSize == oldSize && fScaleRetina == oldRetina) return;
    engine::Scene* scene = director->getRunningScene();
    // During a transition the running scene is the transition itself, so the screen is looked for
    // in the incoming scene, the one that will remain.
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(scene)) scene = transition->getInScene();
    if (!scene) return;
    if (ResizableScreen* screen = screenOf<ResizableScreen>(scene)) screen->layoutForView(oldSize);
    else rebuild(scene);
}

bool isRebuildingForView() {
    return s_rebuilding;
}

void followViewSize() {
    engine::NotificationCenter::getInstance().addObserver(&s_observerToken, engine::kViewSizeChangedEvent,
                                                          [](engine::Ref*) { layoutForView(); });
}

void stopFollowingViewSize() {
    engine::NotificationCenter::getInstance().removeObserver(&s_observerToken, engine::kViewSizeChangedEvent);
}

} // namespace app
