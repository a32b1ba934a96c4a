/*
 * Cuts sprite-sheet textures into named, reference-counted frames and works out where a sprite
 * places each one. Loading reads a property list, gets its texture through TextureCache, checks
 * each rectangle against the texture's pixel size and stores the accepted frames by name. The
 * cache retains its frames and each frame retains its texture, so a texture outlives the frames
 * cut from it. Placement is computed later from the stored pixel values, when a frame is asked for
 * at a scale other than the last one.
 */
#include "engine/assets/SpriteFrame.h"

#include "engine/assets/FileUtils.h"
#include "engine/assets/Plist.h"
#include "engine/base/Log.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize) {
    if (!texture) return nullptr;
    return makeAutoreleased<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

// Needs a non-null texture, which create() ensures. An original size without a positive width
// counts as untrimmed and becomes the rectangle's own size.
SpriteFrame::SpriteFrame(Texture2D* texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize)
    : m_texture(texture), m_rect(rect), m_rotated(rotated), m_offset(offset),
      m_originalSize(originalSize.width > 0 ? originalSize : rect.size) {
    m_texture->retain();
}

SpriteFrame::~SpriteFrame() { m_texture->release(); }

// Overwrites the frame's single cached placement, so a reference returned earlier then shows the
// new scale's values.
const SpriteFrame::Placement& SpriteFrame::place(float scale) const {
    // The rectangle and size in points, and back to pixels, as Sprite::setTextureRect does.
    const Rect points(m_rect.origin / scale, m_rect.size * (1 / scale));
    const Size untrimmed = m_originalSize * (1 / scale);
    m_placement.scale = scale;
    m_placement.pixelRect = Rect(points.origin * scale, points.size * scale);
    m_placement.contentSize = untrimmed.width > 0 ? untrimmed : points.size;
    // Half the trimmed-away space centres the rectangle, then the frame's own offset shifts it. At
    // scale 2, a 40x20 rectangle in a 60x20 original with offset (4,0) is 20x10 points in 30x10:
    // (5,0) plus (2,0) gives (7,0).
    m_placement.offset = Vec2((m_placement.contentSize.width - points.size.width) / 2,
                              (m_placement.contentSize.height - points.size.height) / 2);
    m_placement.offset += m_offset / scale;
    return m_placement;
}

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache instance;
    return instance;
}

SpriteFrameCache::~SpriteFrameCache() { removeAllSpriteFrames(); }

int SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    Value root = loadPlistFile(plist);
    if (root.isNull()) return 0; // already logged
    const Value& frames = root["frames"];
    if (frames.type() != Value::Type::Map) {
        log("sprite sheet %s: no frames", plist.c_str());
        return 0;
    }
    const Value& metadata = root["metadata"];
    int format = metadata["format"].asInt();
    std::string textureName = metadata["textureFileName"].asString();
    if (textureName.empty()) textureName = metadata["realTextureFileName"].asString();
    std::string texturePath;
    if (textureName.empty()) {
        // Without a dot, find_last_of gives npos and substr keeps the whole name, so "hero" and
        // "hero.plist" both lead to "hero.png".
        size_t dot = plist.find_last_of('.');
        texturePath = plist.substr(0, dot) + ".png";
    } else {
        texturePath = FileUtils::directoryOf(plist) + textureName;
    }
    Texture2D* texture = TextureCache::getInstance().addImage(texturePath);
    if (!texture) {
        log("sprite sheet %s: texture %s is missing", plist.c_str(), texturePath.c_str());
        return 0;
    }
    Size textureSize = texture->getContentSizeInPixels();
    int added = 0, outside = 0;
    for (const auto& [name, f] : frames.asMap()) {
        Rect rect;
        bool rotated = false;
        Vec2 offset;
        Size original;
        if (format == 3) {
            rect = parseRect(f["textureRect"].asString());
            rotated = f["textureRotated"].asBool();
            offset = parseVec2(f["spriteOffset"].asString());
            original = parseSize(f["spriteSourceSize"].asString());
        } else if (format == 0) {
            rect = Rect(f["x"].asFloat(), f["y"].asFloat(), f["width"].asFloat(), f["height"].asFloat());
            offset = Vec2(f["offsetX"].asFloat(), f["offsetY"].asFloat());
            original = Size(f["originalWidth"].asFloat(), f["originalHeight"].asFloat());
        } else { // formats 1 and 2
            rect = parseRect(f["frame"].asString());
            rotated = f["rotated"].asBool();
            offset = parseVec2(f["offset"].asString());
            original = parseSize(f["sourceSize"].asString());
        }
        // The rectangle holds the unrotated size, so a rotated 30x50 frame covers 50x30 texture
        // pixels, and that area must fit.
        float w = rotated ? rect.size.height : rect.size.width;
        float h = rotated ? rect.size.width : rect.size.height;
        // Written so that NaN fails every comparison and counts as outside.
        const bool inside = rect.size.width > 0 && rect.size.height > 0 && rect.origin.x >= 0 &&
                            rect.origin.y >= 0 && rect.origin.x + w <= textureSize.width &&
                            rect.origin.y + h <= textureSize.height;
        if (!inside) {
            ++outside; // a frame outside its texture would show garbage: skipped
            continue;
        }
        addSpriteFrame(SpriteFrame::create(texture, rect, rotated, offset, original), name);
        ++added;
    }
    if (outside) log("sprite sheet %s: %d frames lie outside the texture and were skipped", plist.c_str(), outside);
    return added;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    if (frame->getTexture()) frame->getTexture()->markSheet();
    // Retained before the old entry is released: adding the same frame again under its name could
    // otherwise free it while the map still points to it.
    frame->retain();
    auto [it, inserted] = m_frames.emplace(name, frame);
    // On a duplicate name emplace leaves the old entry in place, so the later frame is swapped in
    // here.
    if (!inserted) {
        it->second->release();
        it->second = frame;
    }
}

// The pointer is borrowed: replacing the name or clearing the cache drops the map's retain, so a
// caller that keeps the frame must retain it.
SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
    auto it = m_frames.find(name);
    return it == m_frames.end() ? nullptr : it->second;
}

void SpriteFrameCache::removeAllSpriteFrames() {
    for (auto& entry : m_frames) entry.second->release();
    m_frames.clear();
}

} // namespace engine
