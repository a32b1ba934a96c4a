/*
 * Turns a finger's touch into a pressed look and a callback on the item it lifts over. A menu
 * follows one finger at a time: the start of a touch picks an item, moves shift the press between
 * items, and the end runs one last move before activating what is still pressed. Items are
 * searched in reverse drawing order, so z-order also settles which of two overlapping items gets
 * the touch. Image items derive the image they show from their enabled and pressed flags, so a
 * change of either must refresh them.
 */
#include "engine/scene/Menu.h"

#include "engine/core/Director.h"

namespace engine {

MenuItem* MenuItem::create(MenuCallback callback) { return createNode<MenuItem>(std::move(callback)); }

void MenuItem::activate() {
    if (!m_enabled || !m_callback) return;
    RefPtr<MenuItem> keepAlive(this); // the callback may replace the scene
    // Called through a copy, because the callback may give this item a new one, which would
    // destroy the function while it runs.
    MenuCallback callback = m_callback;
    callback(this);
}

void MenuItem::activateLocked() {
    if (m_enabled || !m_lockedCallback) return;
    RefPtr<MenuItem> keepAlive(this);
    MenuCallback callback = m_lockedCallback;
    callback(this);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, MenuCallback callback) {
    return createNode<MenuItemSprite>(normal, selected, disabled, std::move(callback));
}

MenuItemSprite::MenuItemSprite(Node* normal, Node* selected, Node* disabled, MenuCallback callback)
    : MenuItem(std::move(callback)), m_normal(normal), m_selectedImage(selected), m_disabled(disabled) {}

// The constructor only stored the pointers. Each slot is emptied before its setter runs, since
// replaceImage() returns at once for an image already in the slot and would never add it as a
// child.
bool MenuItemSprite::init() {
    Node* normal = m_normal;
    m_normal = nullptr;
    setNormalImage(normal);
    Node* sel = m_selectedImage;
    m_selectedImage = nullptr;
    setSelectedImage(sel);
    Node* dis = m_disabled;
    m_disabled = nullptr;
    setDisabledImage(dis);
    return true;
}

// Puts `image` in one of the three image slots, as a child laid over the item's box.
void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    if (image == slot) return;
    // The child list holds the reference, not the slot, so the old image may be freed here; the
    // slot is overwritten right after.
    if (slot) removeChild(slot, true);
    slot = image;
    if (image) {
        addChild(image);
        image->setAnchorPoint(Vec2());
        image->setPosition(0, 0);
    }
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(m_normal, image);
    // rect() is built from the content size, so the touch area follows the normal image. Without
    // an image the last size stays.
    if (image) setContentSize(image->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image) { replaceImage(m_selectedImage, image); }
void MenuItemSprite::setDisabledImage(Node* image) { replaceImage(m_disabled, image); }

void MenuItemSprite::updateImagesVisibility() {
    // Normal unless pressed (and a selected image exists) or disabled (and a disabled image exists).
    bool showDisabled = !m_enabled && m_disabled;
    bool showSelected = m_enabled && m_selected && m_selectedImage;
    // A disabled item that has no disabled image leaves both flags false, so its normal image
    // stays up.
    if (m_normal) m_normal->setVisible(!showDisabled && !showSelected);
    if (m_selectedImage) m_selectedImage->setVisible(showSelected);
    if (m_disabled) m_disabled->setVisible(showDisabled);
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool on) {
    MenuItem::setEnabled(on);
    updateImagesVisibility();
}

MenuItemSprite* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                      const std::string& disabled, MenuCallback callback) {
    return MenuItemSprite::create(Sprite::create(normal), selected.empty() ? nullptr : Sprite::create(selected),
                                  disabled.empty() ? nullptr : Sprite::create(disabled), std::move(callback));
}

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
    std::vector<MenuItem*> list;
    // Null items are dropped here, so init() can add the rest without a check.
    for (MenuItem* item : items) {
        if (item) list.push_back(item);
    }
    return createNode<Menu>(std::move(list));
}

Menu::Menu(std::vector<MenuItem*> items) : m_initialItems(std::move(items)) {
    m_touchMode = TouchMode::OneByOne;
    m_touchPriority = kHandlerPriority;
    m_swallowsTouches = true;
}

bool Menu::init() {
    Layer::init();
    Size win = Director::getInstance()->getWinSize();
    // Items are placed relative to the screen centre, as menus are usually laid out.
    setPosition(win.width / 2, win.height / 2);
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // The list index becomes the z-order: where items overlap, the later one is drawn on top and
    // is found first by itemForTouch().
    for (size_t i = 0; i < m_initialItems.size(); ++i) addChild(m_initialItems[i], static_cast<int>(i));
    m_initialItems.clear();
    setTouchEnabled(true);
    return true;
}

uint64_t Menu::nextFocusStamp() {
    // One counter serves all menus, so their stamps can be compared. The first stamp is 1, as 0
    // means never set.
    static uint64_t stamps = 0;
    return ++stamps;
}

void Menu::setFocusedItem(MenuItem* item) {
    m_focusedItem = item;
    m_focusStamp = nextFocusStamp();
}

void Menu::alignItemsVertically(float padding) {
    // Starting at minus one padding cancels the extra one the loop adds. Three items 40 high with
    // padding 5 give -5 + 3 * 45 = 130, so y starts at 65 and the centres land at 45, 0 and -45.
    float height = -padding;
    for (Node* child : getChildren()) height += child->getContentSize().height * child->getScaleY() + padding;
    float y = height / 2;
    for (Node* child : getChildren()) {
        float h = child->getContentSize().height * child->getScaleY();
        child->setPosition(0, y - h / 2);
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontally(float padding) {
    float width = -padding;
    for (Node* child : getChildren()) width += child->getContentSize().width * child->getScaleX() + padding;
    float x = -width / 2;
    for (Node* child : getChildren()) {
        float w = child->getContentSize().width * child->getScaleX();
        child->setPosition(x + w / 2, 0);
        x += w + padding;
    }
}

MenuItem* Menu::itemForTouch(Touch* touch) const {
    Vec2 local = convertTouchToNodeSpace(touch);
    const auto& children = getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) { // topmost first
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->takesTaps() && item->rect().containsPoint(local)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
    // A second finger is refused while one is tracked, as there is only one pressed item to keep.
    if (m_tracking || !m_visible || !m_enabled) return false;
    for (Node* p = m_parent; p; p = p->getParent()) {
        if (!p->isVisible()) return false;
    }
    m_selectedItem = itemForTouch(touch);
    if (!m_selectedItem) return false;
    m_pressedItem = m_selectedItem;
    m_selectedItem->selected();
    m_tracking = true;
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    MenuItem* current = itemForTouch(touch);
    // A finger that has not really moved still means the item it went down on, even where that
    // item has since shrunk or moved from under it.
    if (!current && m_pressedItem && m_pressedItem->getParent() == this && m_pressedItem->isVisible() &&
        m_pressedItem->isEnabled() && touch->getLocation().distance(touch->getStartLocation()) <= kTapSlop)
        current = m_pressedItem.get();
    // Without this test every small move would release and press the same item again.
    if (current == m_selectedItem.get()) return;
    if (m_selectedItem) m_selectedItem->unselected();
    m_selectedItem = current;
    if (m_selectedItem) m_selectedItem->selected();
}

void Menu::onTouchEnded(Touch* touch) {
    onTouchMoved(touch); // where it lifted decides, as a last move would
    m_tracking = false;
    m_pressedItem.reset();
    // The touch state is cleared before the callback runs, as that may remove this menu: onExit()
    // then finds nothing to cancel. The local reference keeps the item alive meanwhile.
    RefPtr<MenuItem> item = m_selectedItem;
    m_selectedItem.reset();
    if (!item) return;
    item->unselected();
    if (!m_enabled) return;
    if (item->isEnabled()) item->activate();
    else item->activateLocked();
}

void Menu::onTouchCancelled(Touch*) {
    m_tracking = false;
    m_pressedItem.reset();
    if (m_selectedItem) m_selectedItem->unselected();
    m_selectedItem.reset();
}

void Menu::onExit() {
    // A touch left tracked would make onTouchBegan() refuse every finger once the menu is shown
    // again.
    if (m_tracking) onTouchCancelled(nullptr);
    Layer::onExit();
}

} // namespace engine
