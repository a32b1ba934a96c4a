/*
 * Keeps two tables from name to factory, one for scenes and one for overlays, and builds a screen
 * when its name is asked for. goToScreen gets its scene from createScreen and hands it to the
 * Director; openOverlay takes a layer from the other table and adds it to a host. Both log a name
 * that yields nothing, and openOverlay then also does what closing that overlay would have led to.
 * Lookups happen at call time, so a screen must be registered before it is requested.
 */
#include "app/Screens.h"

#include <map>

#include "app/GameGlobals.h"
#include "app/LoadingLayer.h"
#include "app/OverlayHost.h"
#include "app/SplashScene.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"

namespace app {
namespace {

// app's own screens are listed here; the layers above register theirs.
std::map<std::string, ScreenFactory>& scenes() {
    static std::map<std::string, ScreenFactory> table = {
        {"splash", &SplashScene::scene},
        {"loading", &LoadingLayer::scene},
    };
    return table;
}

// Created on the first call, so a registration made while other files' statics are still being
// initialised finds a ready table.
std::map<std::string, OverlayFactory>& overlays() {
    static std::map<std::string, OverlayFactory> table;
    return table;
}

std::function<void(const std::string&)>& creationObserver() {
    static std::function<void(const std::string&)> observer;
    return observer;
}

void logMissing(const std::string& name) {
    engine::log("screens: there is no screen %s", name.c_str());
}

} // namespace

const std::vector<std::string>& screenNames() {
    static const std::vector<std::string> names = {
        "splash", "loading", "title", "menu", "story", "merge", "plane", "level", "battle",
        "upgrade", "achievements", "name", "rankup", "rank", "replays", "shop", "gift", "character", "options",
    };
    return names;
}

bool isOverlayName(const std::string& name) {
    return name == "shop" || name == "gift" || name == "character" || name == "options";
}

// Registering a name again replaces its factory. The overlay table is separate, so the same name
// may stand in both.
void registerScreen(const std::string& name, ScreenFactory factory) {
    scenes()[name] = std::move(factory);
}

void registerOverlay(const std::string& name, OverlayFactory factory) {
    overlays()[name] = std::move(factory);
}

void unregisterScreen(const std::string& name) {
    scenes().erase(name);
    overlays().erase(name);
}

bool hasScreen(const std::string& name) {
    return scenes().count(name) != 0 || overlays().count(name) != 0;
}

void setScreenCreationObserver(std::function<void(const std::string& name)> observer) {
    creationObserver() = std::move(observer);
}

engine::Scene* createScreen(const std::string& name) {
    auto it = scenes().find(name);
    // The observer is tested first because calling an empty std::function throws. It hears of
    // registered scenes only, but before the factory has shown whether it can build one.
    if (it != scenes().end() && creationObserver()) creationObserver()(name);
    engine::Scene* scene = it == scenes().end() ? nullptr : it->second();
    if (scene && scene->getName().empty()) scene->setName(name); // the bot and the report find it by name
    return scene;
}

engine::Scene* sceneHolding(const std::string& name, engine::Node* layer) {
    engine::Scene* scene = engine::Scene::create();
    scene->setName(name);
    scene->addChild(layer);
    return scene;
}

void goToScreen(const std::string& name) {
    if (engine::Scene* scene = createScreen(name)) engine::Director::getInstance()->replaceScene(scene);
    else logMissing(name);
}

CharacterExit characterExit(int sceneType) {
    switch (sceneType) {
    case 1: case 2: case 5: case 6: case 10: case 11: case 12: return {CharacterExit::HostResumes, nullptr};
    case 4: return {CharacterExit::GoToScreen, "upgrade"};
    case 7: return {CharacterExit::GoToScreen, "menu"};
    case 13: return {CharacterExit::GoToScreen, "level"};
    default: return {CharacterExit::Stays, nullptr};
    }
}

engine::Node* openOverlay(const std::string& name, engine::Node* host, int z, const std::string& message) {
    auto it = overlays().find(name);
    // A null host counts as a missing overlay: the factory is not run, so no layer is created
    // without a parent to own it.
    engine::Node* overlay = (it != overlays().end() && host) ? it->second(message) : nullptr;
    if (overlay) {
        if (overlay->getName().empty()) overlay->setName(name); // the bot finds the overlay on top by name
        overlay->setPosition(0, 0);
        host->addChild(overlay, z);
        return overlay;
    }
    logMissing(name);
    // The search starts at `host` itself and accepts null, so `owner` may be the host, an ancestor
    // of it or nullptr.
    OverlayHost* owner = overlayHostOf(host);
    if (name == "character") {
        // The message goes where its scene type leads, else to the main menu.
        CharacterExit exit = characterExit(g_iSceneType);
        // No dialog was made, so Stays cannot apply and falls through to the menu, as does
        // HostResumes without an owner. Scene type 13 goes to "level"; type 1 with no owner goes
        // to "menu".
        if (exit.kind == CharacterExit::HostResumes && owner) owner->onOverlayClosed(name);
        else goToScreen(exit.kind == CharacterExit::GoToScreen ? exit.screen : "menu");
    } else if (owner) {
        owner->onOverlayClosed(name);
    }
    return nullptr;
}

OverlayHost* overlayHostOf(engine::Node* node) {
    for (; node; node = node->getParent())
        if (auto* host = dynamic_cast<OverlayHost*>(node)) return host;
    return nullptr;
}

void closeOverlay(engine::Node* overlay, const std::string& name) {
    if (!overlay->getParent()) return;
    // The search begins at the parent, so an overlay that is an OverlayHost itself does not get
    // its own notice. The host is told while the overlay is still attached.
    if (OverlayHost* host = overlayHostOf(overlay->getParent())) host->onOverlayClosed(name);
    removeAtEndOfStep(overlay);
}

void removeAtEndOfStep(engine::Node* node) {
    if (!node || !node->getParent()) return;
    // The extra reference must be taken before the removal, which may drop the last other one.
    // Autorelease hands it to the pool, so the node outlives the callback that is closing it.
    node->retain();
    node->autorelease();
    node->removeFromParentAndCleanup(true);
}

} // namespace app
