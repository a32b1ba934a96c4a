// Shows part of a sprite as a percentage: a bar that grows from its midpoint along the change
// rate, or a radial sweep clockwise from 12 o'clock around the midpoint.
#pragma once
#include "engine/scene/Sprite.h"

namespace engine {

class ProgressTimer : public Node {
public:
    enum class Type { Radial, Bar };
    static ProgressTimer* create(Sprite* sprite);
    explicit ProgressTimer(Sprite* sprite);
    ~ProgressTimer() override;
    bool init() override;

    void setType(Type t) { m_type = t; }
    Type getType() const { return m_type; }
    // 0..100, clamped.
    void setPercentage(float percent);
    float getPercentage() const { return m_percentage; }
    // Bar: where the bar grows from, in 0..1 of the sprite (with rate (1, 0) and midpoint (0, y)
    // it fills from the left). Radial: the centre of the sweep.
    void setMidpoint(Vec2 p) { m_midpoint = p; }
    Vec2 getMidpoint() const { return m_midpoint; }
    // Bar: how much each axis changes with the percentage ((1, 0): only x).
    void setBarChangeRate(Vec2 r) { m_barChangeRate = r; }
    Vec2 getBarChangeRate() const { return m_barChangeRate; }
    void setReverseDirection(bool on) { m_reverse = on; }
    bool isReverseDirection() const { return m_reverse; }
    Sprite* getSprite() const { return m_sprite; }
    void texturesUsed(std::vector<Texture2D*>& out) const override {
        if (m_sprite) m_sprite->texturesUsed(out);
    }

    // The shown part of a bar, in the sprite's content space (0..1 fractions of its size).
    Rect barVisibleFraction() const;

    void draw(Renderer& renderer, const AffineTransform& world, uint8_t displayedOpacity) override;

private:
    Sprite* m_sprite; // retained, not a child
    Type m_type = Type::Radial;
    float m_percentage = 0;
    Vec2 m_midpoint{0.5f, 0.5f};
    Vec2 m_barChangeRate{1, 1};
    bool m_reverse = false;
};

} // namespace engine
