// Which images a boss shows, from the frames of its registered animations, and the renderer's
// calls that bring them in and let them go.
#include "battle/BossArt.h"

#include <algorithm>
#include <string>

#include "battle/EnemyPlane.h"
#include "engine/assets/Animation.h"
#include "engine/base/StringFormat.h"
#include "engine/core/Director.h"

using namespace engine;

namespace battle {
namespace {

// The boss's animations, by name format with the boss number.
constexpr const char* kBossAnimations[] = {"Boss%dAnimation1", "Boss%dTransform1", "Boss%dLeftTransform2",
                                           "Boss%dRightTransform2", "Boss%dAnimation2"};

void addTextureOf(const SpriteFrame* frame, std::vector<Texture2D*>& textures) {
    if (!frame || !frame->getTexture()) return;
    if (std::find(textures.begin(), textures.end(), frame->getTexture()) == textures.end())
        textures.push_back(frame->getTexture());
}

} // namespace

std::vector<Texture2D*> bossTextures(int b) {
    std::vector<Texture2D*> textures;
    if (b < 1 || b > 12) return textures;
    const SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    for (const char* still : {"boss%d_1_0.png", "boss%d_2_0.png"})
        addTextureOf(frames.spriteFrameByName(format(still, b - 1)), textures);
    if (const char* secondLife = EnemyPlane::bossSecondLifeFrame(b))
        addTextureOf(frames.spriteFrameByName(secondLife), textures);
    for (const char* name : kBossAnimations) {
        const Animation* animation = AnimationCache::getInstance().animationByName(format(name, b));
        if (!animation) continue;
        for (const SpriteFrame* frame : animation->getFrames()) addTextureOf(frame, textures);
    }
    return textures;
}

void prepareBossArt(int b) { Director::getInstance()->getRenderer().prepareTextures(bossTextures(b)); }

void releaseBossArt(int b) { Director::getInstance()->getRenderer().releaseTextures(bossTextures(b)); }

} // namespace battle
