/*
 * Gives each instant action its effect in update(), which ignores the progress value because the
 * whole change happens in one call. The create() functions return autoreleased objects. Actions
 * that change the node do nothing without a target, while the call-back actions need only a
 * non-empty function, so CallFuncN can pass on a null node.
 */
#include "engine/actions/InstantActions.h"

#include "engine/scene/Node.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> fn) { return makeAutoreleased<CallFunc>(std::move(fn)); }
void CallFunc::update(float) {
    if (m_fn) m_fn();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) { return makeAutoreleased<CallFuncN>(std::move(fn)); }
void CallFuncN::update(float) {
    if (m_fn) m_fn(m_target);
}

CallFuncO* CallFuncO::create(std::function<void(Ref*)> fn, Ref* object) {
    return makeAutoreleased<CallFuncO>(std::move(fn), object);
}
CallFuncO::CallFuncO(std::function<void(Ref*)> fn, Ref* object) : m_fn(std::move(fn)), m_object(object) {
    // This reference is paired with the release in the destructor, so the object outlives the
    // call-back; a null object is allowed and passed on as null.
    if (m_object) m_object->retain();
}
CallFuncO::~CallFuncO() {
    if (m_object) m_object->release();
}
void CallFuncO::update(float) {
    if (m_fn) m_fn(m_object);
}

Show* Show::create() { return makeAutoreleased<Show>(); }
void Show::update(float) {
    if (m_target) m_target->setVisible(true);
}

Hide* Hide::create() { return makeAutoreleased<Hide>(); }
void Hide::update(float) {
    if (m_target) m_target->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() { return makeAutoreleased<ToggleVisibility>(); }
void ToggleVisibility::update(float) {
    // Reads the state at the moment it runs, so two toggles in a row cancel out.
    if (m_target) m_target->setVisible(!m_target->isVisible());
}

Place* Place::create(Vec2 position) { return makeAutoreleased<Place>(position); }
void Place::update(float) {
    if (m_target) m_target->setPosition(m_position);
}

RemoveSelf* RemoveSelf::create() { return makeAutoreleased<RemoveSelf>(); }
void RemoveSelf::update(float) {
    if (m_target) m_target->removeFromParentAndCleanup(true);
}

} // namespace engine
