/*
 * Holds references to the frames of an animation and keeps animations in a shared cache by name.
 * An Animation retains its non-null frames for its lifetime, and the cache retains each stored
 * animation until its name is reused or the cache is emptied.
 */
#include "engine/assets/Animation.h"

namespace engine {

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerFrame) {
    return makeAutoreleased<Animation>(frames, delayPerFrame);
}

Animation::Animation(std::vector<SpriteFrame*> frames, float delay) : m_frames(std::move(frames)), m_delay(delay) {
    for (SpriteFrame* f : m_frames) {
        if (f) f->retain();
    }
}

Animation::~Animation() {
    for (SpriteFrame* f : m_frames) {
        if (f) f->release();
    }
}

AnimationCache& AnimationCache::getInstance() {
    static AnimationCache instance;
    return instance;
}

AnimationCache::~AnimationCache() { removeAllAnimations(); }

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (!animation) return;
    // Retained before the old entry is released, so adding the same animation again under its name
    // cannot free it.
    animation->retain();
    auto [it, inserted] = m_animations.emplace(name, animation);
    if (!inserted) {
        it->second->release();
        it->second = animation;
    }
}

Animation* AnimationCache::animationByName(const std::string& name) const {
    auto it = m_animations.find(name);
    // The caller gets no reference of its own.
    return it == m_animations.end() ? nullptr : it->second;
}

void AnimationCache::removeAllAnimations() {
    for (auto& entry : m_animations) entry.second->release();
    m_animations.clear();
}

} // namespace engine
