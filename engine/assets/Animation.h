// Frame animations: a list of sprite frames shown for a fixed delay each, kept by name.
#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/SpriteFrame.h"

namespace engine {

class Animation : public Ref {
public:
    // Null entries (frames missing from the sheets) stay as empty slots: the sprite keeps the
    // frame it shows during them.
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerFrame);
    ~Animation() override;

    const std::vector<SpriteFrame*>& getFrames() const { return m_frames; }
    float getDelayPerUnit() const { return m_delay; }
    float getDuration() const { return m_delay * static_cast<float>(m_frames.size()); }
    // Whether the sprite shows its earlier frame again when the animation ends.
    void setRestoreOriginalFrame(bool on) { m_restoreOriginalFrame = on; }
    bool getRestoreOriginalFrame() const { return m_restoreOriginalFrame; }

    Animation(std::vector<SpriteFrame*> frames, float delay);

private:
    std::vector<SpriteFrame*> m_frames; // retained (nullptr allowed)
    float m_delay;
    bool m_restoreOriginalFrame = false;
};

class AnimationCache {
public:
    static AnimationCache& getInstance();
    void addAnimation(Animation* animation, const std::string& name);
    // nullptr when nothing has that name.
    Animation* animationByName(const std::string& name) const;
    size_t size() const { return m_animations.size(); }
    void removeAllAnimations();
    ~AnimationCache();

private:
    std::unordered_map<std::string, Animation*> m_animations; // retained
};

} // namespace engine
