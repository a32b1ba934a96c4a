// The battlefield's depth: two layers of haze drifting over the ground at their own speeds
// (far clouds twice as fast as the ground, near ones four times) and the aircraft's shadows on
// the ground, over the sea, the desert and the forest. Both lie under every aircraft and bullet. The haze is a few large sprites moved
// by the frame step's scrolling and put back above the screen when they leave it at the bottom,
// their places taken from a fixed table (never from the game's random source); the shadows are
// one node that draws them (battle/ShadowLayer.h).
#include <iterator>
#include <tuple>
#include <utility>

#include "battle/BattleDepth.h"
#include "battle/BattleEnv.h"
#include "battle/BossBattleScene.h"
#include "battle/EnemyPlane.h"
#include "battle/MyPlane.h"
#include "battle/ShadowLayer.h"

using namespace engine;

namespace {

// Haze and shadows over the sea, the desert and the forest; in space neither (BattleDepth.h).
constexpr battle::DepthLook kDepthLooks[4] = {
    {"haze_far_0.png", "haze_near_0.png", true}, // sea: sea mist
    {"haze_far_1.png", "haze_near_1.png", true}, // desert: dust
    {"haze_far_2.png", "haze_near_2.png", true}, // forest: fog
    {nullptr, nullptr, false},                   // space
};

// One haze layer: how many clouds take turns, their vertical spacing and the first one's height
// (design units), and its speed in design units per frame (the ground moves 1).
struct HazeLayer {
    int clouds;
    float spacing, firstY, speed;
};
constexpr HazeLayer kHazeFar = {3, 520, 170, 2};
constexpr HazeLayer kHazeNear = {2, 940, 620, 4};

// Where a cloud comes back, across the screen (fraction of the width), turn after turn; every
// other turn it is mirrored.
constexpr float kHazeX[] = {0.22f, 0.78f, 0.46f, 0.12f, 0.66f, 0.88f, 0.34f};

} // namespace

const battle::DepthLook& battle::depthLook(int world) {
    return kDepthLooks[((world % 4) + 4) % 4];
}

void BossBattleScene::initDepth() {
    const battle::DepthLook& look = battle::depthLook(g_iBossWorldLevel - 1);
    if (look.shadows) {
        m_pShadowLayer = battle::ShadowLayer::create([this](std::vector<Sprite*>& out) { shadowCasters(out); });
        addChild(m_pShadowLayer, 0);
    }
    if (!look.farFrame || !look.nearFrame) return;
    const float W = winSize.width, H = winSize.height;
    for (const auto& [layer, list, frame] :
         {std::tuple{kHazeFar, &m_arrHazeFar, look.farFrame}, std::tuple{kHazeNear, &m_arrHazeNear, look.nearFrame}}) {
        for (int i = 0; i < layer.clouds; ++i) {
            Sprite* cloud = battle::makeSprite(frame);
            CommonUtiles::setNormalScale(cloud);
            cloud->setFlipX(m_iHazeTurn % 2 == 1);
            cloud->setPosition(W * kHazeX[m_iHazeTurn++ % std::size(kHazeX)],
                               (layer.firstY + layer.spacing * static_cast<float>(i)) * H / 800);
            addChild(cloud, 0);
            list->emplace_back(cloud);
        }
    }
}

void BossBattleScene::scrollHaze() {
    const float W = winSize.width, H = winSize.height, unit = getY(799);
    for (const auto& [layer, list] : {std::pair{kHazeFar, &m_arrHazeFar}, std::pair{kHazeNear, &m_arrHazeNear}}) {
        for (auto& cloud : *list) {
            Vec2 at = cloud->getPosition();
            at.y -= layer.speed * unit;
            if (at.y < -cloud->getContentSize().height * cloud->getScaleY() * 0.5f) {
                // Gone below the screen: back above the last cloud of the layer, elsewhere across.
                at.y += layer.spacing * static_cast<float>(layer.clouds) * H / 800;
                at.x = W * kHazeX[m_iHazeTurn % std::size(kHazeX)];
                static_cast<Sprite*>(cloud.get())->setFlipX(m_iHazeTurn % 2 == 1);
                ++m_iHazeTurn;
            }
            cloud->setPosition(at);
        }
    }
}

void BossBattleScene::hideDepth() {
    for (NodeList* layer : {&m_arrHazeFar, &m_arrHazeNear})
        for (auto& cloud : *layer)
            cloud->setVisible(false);
    if (m_pShadowLayer) m_pShadowLayer->setVisible(false);
}

void BossBattleScene::shadowCasters(std::vector<Sprite*>& out) const {
    for (const auto& enemy : m_arrEnemies)
        out.push_back(enemy->m_pSprite);
    for (const auto& enemy : m_arrBonusEnemies)
        out.push_back(enemy.get());
    for (const auto& plane : m_arrSupportPlanes)
        out.push_back(plane->asSprite());
    if (!m_pMyPlane) return;
    for (const ChildPlane* wingman : m_pMyPlane->m_pChildPlanes)
        if (wingman) out.push_back(wingman->m_pSprite);
    if (m_pMyPlane->m_pMainPlane) out.push_back(m_pMyPlane->m_pMainPlane->m_pSprite);
}
