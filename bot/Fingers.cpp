/*
 * Turns the bot's taps, drags, keys and text into events for the engine's dispatchers. All touches
 * share one id and the stored position, so a finger that is down is lifted before a new press or a
 * key.
 */
#include "bot/Fingers.h"

#include "engine/core/Director.h"
#include "engine/core/IME.h"
#include "engine/scene/Menu.h"

using namespace engine;

namespace bot {
namespace {

TouchDispatcher& touches() {
    return Director::getInstance()->getTouchDispatcher();
}

} // namespace

void Fingers::press(Vec2 at) {
    lift();
    m_ptAt = at;
    touches().touchesBegan({{kTouchId, at}});
    m_bDown = true;
}

void Fingers::moveTo(Vec2 at) {
    if (!m_bDown) return;
    m_ptAt = at;
    touches().touchesMoved({{kTouchId, at}});
}

void Fingers::lift() {
    if (!m_bDown) return;
    // Cleared before the dispatch, so code run by the ended touch already finds the finger up, and
    // a nested lift() does nothing.
    m_bDown = false;
    touches().touchesEnded({{kTouchId, m_ptAt}});
}

void Fingers::tap(Vec2 at) {
    press(at);
    lift();
}

bool Fingers::tapItem(const MenuItem* item) {
    if (!isPressable(item)) return false;
    const Vec2 at = worldCentre(item);
    const Size win = Director::getInstance()->getWinSize();
    if (at.x < 0 || at.y < 0 || at.x > win.width || at.y > win.height) return false; // off the screen
    tap(at);
    return true;
}

void Fingers::back() {
    lift();
    Director::getInstance()->getKeypadDispatcher().dispatchBack();
}

void Fingers::menu() {
    lift();
    Director::getInstance()->getKeypadDispatcher().dispatchMenu();
}

void Fingers::type(const std::string& utf8) {
    IMEDispatcher::getInstance().insertText(utf8);
}

Vec2 worldCentre(const Node* node) {
    // The box is in the parent's space, so the parent converts its centre; a node without a parent
    // keeps it as it is.
    const Rect box = node->boundingBox(); // in the parent's space
    const Vec2 centre(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2);
    return node->getParent() ? node->getParent()->convertToWorldSpace(centre) : centre;
}

bool isPressable(const MenuItem* item) {
    if (!item || !item->isVisible() || !item->isEnabled() || !item->isRunning()) return false;
    const auto* menu = dynamic_cast<const Menu*>(item->getParent());
    if (!menu || !menu->isEnabled()) return false;
    // One hidden ancestor, the menu included, is enough to refuse the tap.
    for (const Node* n = menu; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

} // namespace bot
