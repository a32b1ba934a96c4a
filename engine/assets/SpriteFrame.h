// A rectangle of a texture shown by a sprite: where it lies in the texture, whether the packer
// rotated it, and how it sits inside its original (untrimmed) size.
#pragma once
#include <string>
#include <unordered_map>

#include "engine/assets/Texture2D.h"

namespace engine {

class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated = false, Vec2 offset = {},
                               Size originalSize = {});
    ~SpriteFrame() override;

    Texture2D* getTexture() const { return m_texture; }
    // In texture pixels (offset and original size too); for a rotated frame the size is the
    // frame's unrotated size.
    const Rect& getRect() const { return m_rect; }
    bool isRotated() const { return m_rotated; }
    // Centre of the trimmed rectangle relative to the centre of the original size.
    Vec2 getOffset() const { return m_offset; }
    Size getOriginalSize() const { return m_originalSize; }

    // Where a sprite showing this frame at a content scale factor (pixels per point) takes its
    // texture rectangle (pixels), content size and the trimmed rectangle's offset in it (points).
    // Worked out once per scale: frame animations swap frames many times a second.
    struct Placement {
        float scale = 0;
        Rect pixelRect;
        Size contentSize;
        Vec2 offset;
    };
    const Placement& placementAt(float scale) const {
        return m_placement.scale == scale ? m_placement : place(scale);
    }

    SpriteFrame(Texture2D* texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize);

private:
    const Placement& place(float scale) const; // works m_placement out at a new scale
    Texture2D* m_texture; // retained
    Rect m_rect;
    bool m_rotated;
    Vec2 m_offset;
    Size m_originalSize;
    mutable Placement m_placement; // scale 0: not worked out yet
};

// Named frames from sprite-sheet property lists.
class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();
    // Reads a sheet's list (its texture named in its metadata, or the list's name with .png).
    // A missing or malformed list, or one whose texture is missing, adds nothing and logs one line.
    // Returns the number of frames added.
    int addSpriteFramesWithFile(const std::string& plist);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // nullptr when no sheet has the name.
    SpriteFrame* spriteFrameByName(const std::string& name) const;
    size_t frameCount() const { return m_frames.size(); }
    void removeAllSpriteFrames();
    ~SpriteFrameCache();

private:
    std::unordered_map<std::string, SpriteFrame*> m_frames; // retained
};

} // namespace engine
