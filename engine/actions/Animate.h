// Plays a frame animation on a sprite: each frame for the animation's delay. When the
// animation asks for it, the sprite shows the frame it had before the animation when it ends
// (or is stopped).
#pragma once
#include "engine/actions/IntervalActions.h"

namespace engine {

class Animation;
class Sprite;
class SpriteFrame;

class Animate : public ActionInterval {
public:
    // nullptr when the animation is missing (so runAction(nullptr) skips it).
    static Animate* create(Animation* animation);
    explicit Animate(Animation* animation);
    ~Animate() override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    void restart(Node* target) override;
    Animation* getAnimation() const { return m_animation; }

private:
    Animation* m_animation;            // retained
    Sprite* m_sprite = nullptr;        // the target while running, when it is a sprite
    SpriteFrame* m_origFrame = nullptr; // retained while running
    int m_lastIndex = -1;
};

} // namespace engine
