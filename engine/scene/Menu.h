// Menus of items. An item calls back with itself as the sender when it is touched and released
// inside; it shows its selected image while pressed and its disabled image when disabled.
// A disabled item ignores taps unless it has a locked callback: then it takes them as well
// (without a pressed image), and the release inside calls that instead, so a locked button can
// say why it is locked.
// A menu takes its touches before the layers under it (priority -128, swallowing).
#pragma once
#include <functional>
#include <initializer_list>

#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace engine {

using MenuCallback = std::function<void(Ref* sender)>;

class MenuItem : public Node {
public:
    static MenuItem* create(MenuCallback callback);
    template <class T> static MenuItem* create(T* target, void (T::*method)(Ref*)) {
        return create([target, method](Ref* sender) { (target->*method)(sender); });
    }
    explicit MenuItem(MenuCallback callback) : m_callback(std::move(callback)) { m_anchorPoint = Vec2(0.5f, 0.5f); }

    virtual void selected() { m_selected = true; }
    virtual void unselected() { m_selected = false; }
    // Calls the callback when enabled.
    virtual void activate();
    // Calls the locked callback when disabled and it has one.
    void activateLocked();
    void setLockedCallback(MenuCallback callback) { m_lockedCallback = std::move(callback); }
    // Whether a tap reaches the item now: enabled, or disabled with a locked callback.
    bool takesTaps() const { return m_enabled || m_lockedCallback; }
    virtual void setEnabled(bool on) { m_enabled = on; }
    bool isEnabled() const { return m_enabled; }
    bool isSelected() const { return m_selected; }
    void setCallback(MenuCallback callback) { m_callback = std::move(callback); }
    // The item's touch area in its parent's space.
    Rect rect() const { return boundingBox(); }
    // A page key: on a screen of pages or a carousel, the left (-1) or right (+1) direction of
    // a keyboard or gamepad presses this item (its arrow) instead of moving the focus. 0: none.
    void setPageKey(int direction) { m_iPageKey = direction; }
    int getPageKey() const { return m_iPageKey; }

protected:
    MenuCallback m_callback;
    MenuCallback m_lockedCallback; // while disabled; empty: a disabled item ignores taps
    bool m_enabled = true;
    bool m_selected = false;
    int m_iPageKey = 0;
};

// An item made of images: normal, selected (optional) and disabled (optional).
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, MenuCallback callback);
    static MenuItemSprite* create(Node* normal, Node* selected, MenuCallback callback) {
        return create(normal, selected, nullptr, std::move(callback));
    }
    template <class T> static MenuItemSprite* create(Node* normal, Node* selected, T* target, void (T::*method)(Ref*)) {
        return create(normal, selected, nullptr, [target, method](Ref* s) { (target->*method)(s); });
    }
    MenuItemSprite(Node* normal, Node* selected, Node* disabled, MenuCallback callback);
    bool init() override;

    void selected() override;
    void unselected() override;
    void setEnabled(bool on) override;
    Node* getNormalImage() const { return m_normal; }
    Node* getSelectedImage() const { return m_selectedImage; }
    Node* getDisabledImage() const { return m_disabled; }
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);

private:
    void replaceImage(Node*& slot, Node* image);
    void updateImagesVisibility();
    Node* m_normal = nullptr; // children of the item
    Node* m_selectedImage = nullptr;
    Node* m_disabled = nullptr;
};

// The same, from image files.
class MenuItemImage {
public:
    static MenuItemSprite* create(const std::string& normal, const std::string& selected, const std::string& disabled,
                                  MenuCallback callback);
    static MenuItemSprite* create(const std::string& normal, const std::string& selected, MenuCallback callback) {
        return create(normal, selected, "", std::move(callback));
    }
};

// A menu presses the item under a finger that goes down on it and activates it when that finger
// lifts while the item is still pressed. A finger that drags off the item releases it (and
// presses any item it drags onto); a finger that stays within kTapSlop points of where it went
// down keeps its item pressed wherever the item goes meanwhile, so a tap counts on a button
// that pulses, scales or slides in under it.
class Menu : public Layer {
public:
    static constexpr int kHandlerPriority = -128;
    static constexpr float kTapSlop = 12; // points
    static Menu* create(std::initializer_list<MenuItem*> items);
    static Menu* create() { return create({}); }
    template <class... I> static Menu* createWithItems(I*... items) { return create({static_cast<MenuItem*>(items)...}); }
    explicit Menu(std::vector<MenuItem*> items);
    bool init() override;

    void setEnabled(bool on) { m_enabled = on; }
    bool isEnabled() const { return m_enabled; }
    // The menu's cursor for a keyboard or gamepad (engine/core/Controls.h): the item that has
    // the focus, or nullptr. A screen sets its natural first choice when it builds the menu;
    // the controls move it. Each setting is stamped, so the latest set cursor among the menus
    // in use is the screen's focus.
    void setFocusedItem(MenuItem* item);
    MenuItem* getFocusedItem() const { return m_focusedItem.get(); }
    uint64_t getFocusStamp() const { return m_focusStamp; }
    // The stamp of a cursor set now (a screen's own cursor over buttons outside menus too).
    static uint64_t nextFocusStamp();
    void alignItemsVertically(float padding = 5);
    void alignItemsHorizontally(float padding = 5);

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void onExit() override;

private:
    MenuItem* itemForTouch(Touch* touch) const;
    std::vector<MenuItem*> m_initialItems;
    bool m_enabled = true;
    bool m_tracking = false;
    RefPtr<MenuItem> m_selectedItem;
    RefPtr<MenuItem> m_focusedItem;
    uint64_t m_focusStamp = 0; // when the cursor was last set, in settings made (0: never)
    RefPtr<MenuItem> m_pressedItem; // the item the finger went down on
};

} // namespace engine
