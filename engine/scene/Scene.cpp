/*
 * Builds window-sized nodes that take touch and key input or fill a rectangle with one colour. A
 * layer's enabled flags record what input it wants, while its dispatcher registrations follow
 * whether it is running: onEnter() makes them, onExit() drops them, and the setters act at once
 * only on a running layer. Sizes are set in init(), from the Director's window unless a colour
 * layer was given its own.
 */
#include "engine/scene/Scene.h"

#include "engine/core/Director.h"
#include "engine/render/Renderer.h"

namespace engine {

Scene* Scene::create() { return createNode<Scene>(); }

Scene::Scene() {
    m_ignoreAnchor = true;
    m_anchorPoint = Vec2(0.5f, 0.5f);
}

bool Scene::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

Layer* Layer::create() { return createNode<Layer>(); }

Layer::Layer() {
    m_ignoreAnchor = true;
    m_anchorPoint = Vec2(0.5f, 0.5f);
}

Layer::~Layer() {
    // With no Director left there are no dispatchers to leave. The casts pick which of the layer's
    // two touch interfaces is removed.
    if (Director* d = Director::existingInstance()) {
        d->getTouchDispatcher().removeDelegate(static_cast<StandardTouchDelegate*>(this));
        d->getTouchDispatcher().removeDelegate(static_cast<TargetedTouchDelegate*>(this));
        d->getKeypadDispatcher().removeDelegate(this);
    }
}

bool Layer::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::registerTouch() {
    if (m_touchRegistered) return;
    TouchDispatcher& dispatcher = Director::getInstance()->getTouchDispatcher();
    if (m_touchMode == TouchMode::AllAtOnce) dispatcher.addStandardDelegate(this, m_touchPriority);
    else dispatcher.addTargetedDelegate(this, m_touchPriority, m_swallowsTouches);
    m_touchRegistered = true;
}

void Layer::unregisterTouch() {
    if (!m_touchRegistered) return;
    TouchDispatcher& dispatcher = Director::getInstance()->getTouchDispatcher();
    // Removes both kinds, so the result doesn't depend on what m_touchMode holds by now.
    dispatcher.removeDelegate(static_cast<StandardTouchDelegate*>(this));
    dispatcher.removeDelegate(static_cast<TargetedTouchDelegate*>(this));
    m_touchRegistered = false;
}

void Layer::setTouchEnabled(bool on) {
    if (m_touchEnabled == on) return;
    m_touchEnabled = on;
    // Off stage only the flag changes; onEnter() reads it later.
    if (!m_running) return;
    if (on) registerTouch();
    else unregisterTouch();
}

void Layer::setKeypadEnabled(bool on) {
    if (m_keypadEnabled == on) return;
    m_keypadEnabled = on;
    if (!m_running) return;
    if (on) Director::getInstance()->getKeypadDispatcher().addDelegate(this);
    else Director::getInstance()->getKeypadDispatcher().removeDelegate(this);
}

void Layer::onEnter() {
    if (m_touchEnabled) registerTouch();
    if (m_keypadEnabled) Director::getInstance()->getKeypadDispatcher().addDelegate(this);
    Node::onEnter();
}

void Layer::onExit() {
    // Needs no flag test, since m_touchRegistered makes it a no-op when nothing was registered.
    unregisterTouch();
    if (m_keypadEnabled) Director::getInstance()->getKeypadDispatcher().removeDelegate(this);
    Node::onExit();
}

LayerColor* LayerColor::create(Color4B color) { return createNode<LayerColor>(color, Size()); }
LayerColor* LayerColor::create(Color4B color, float width, float height) {
    return createNode<LayerColor>(color, Size(width, height));
}

LayerColor::LayerColor(Color4B color, Size size) : m_initialSize(size) {
    m_color = Color3B{color.r, color.g, color.b};
    // Alpha lives on as the node's opacity, because m_color holds only red, green and blue.
    m_opacity = color.a;
}

bool LayerColor::init() {
    // Width alone decides: at 0 or below the window size replaces both dimensions.
    setContentSize(m_initialSize.width > 0 ? m_initialSize : Director::getInstance()->getWinSize());
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity) {
    const float w = m_contentSize.width, h = m_contentSize.height;
    const Vec2 corners[4] = {world.apply({0, 0}), world.apply({w, 0}), world.apply({0, h}), world.apply({w, h})};
    // Colours are multiplied by opacity to suit the premultiplied blend: red 200 at opacity 128
    // becomes 100.
    const uint8_t r = static_cast<uint8_t>(m_color.r * opacity / 255), g = static_cast<uint8_t>(m_color.g * opacity / 255),
                  b = static_cast<uint8_t>(m_color.b * opacity / 255);
    Vertex quad[4];
    for (int i = 0; i < 4; ++i) quad[i] = Vertex{corners[i].x, corners[i].y, r, g, b, opacity, 0, 0};
    renderer.drawQuad(nullptr, blend::premultiplied, quad);
}

} // namespace engine
