// Scenes and layers. A scene is the root the Director runs; layers receive touches and keys.
#pragma once
#include "engine/core/Keypad.h"
#include "engine/core/Touch.h"
#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    Scene();
};

// A layer fills the screen. With touch enabled it receives touches while it is running:
// all at once (multi-touch callbacks) by default, or one by one with a priority and an option to
// swallow. With the keypad enabled it receives the back and menu keys.
class Layer : public Node, public StandardTouchDelegate, public TargetedTouchDelegate, public KeypadDelegate {
public:
    enum class TouchMode { AllAtOnce, OneByOne };
    static Layer* create();
    bool init() override;
    Layer();
    ~Layer() override;

    void setTouchEnabled(bool on);
    bool isTouchEnabled() const { return m_touchEnabled; }
    // Takes effect when touch is (re-)enabled.
    void setTouchMode(TouchMode mode) { m_touchMode = mode; }
    void setTouchPriority(int priority) { m_touchPriority = priority; }
    void setSwallowsTouches(bool on) { m_swallowsTouches = on; }
    void setKeypadEnabled(bool on);
    bool isKeypadEnabled() const { return m_keypadEnabled; }

    void onEnter() override;
    void onExit() override;

    // One-by-one mode: return true to claim the touch.
    bool onTouchBegan(Touch*) override { return false; }

protected:
    void registerTouch();
    void unregisterTouch();
    bool m_touchEnabled = false;
    bool m_keypadEnabled = false;
    TouchMode m_touchMode = TouchMode::AllAtOnce;
    int m_touchPriority = 0;
    bool m_swallowsTouches = true;
    bool m_touchRegistered = false;
};

// A layer filled with one colour (opacity from the colour's alpha).
class LayerColor : public Layer {
public:
    static LayerColor* create(Color4B color);
    static LayerColor* create(Color4B color, float width, float height);
    void draw(Renderer& renderer, const AffineTransform& world, uint8_t displayedOpacity) override;
    LayerColor(Color4B color, Size size);
    bool init() override;

private:
    Size m_initialSize;
};

} // namespace engine
