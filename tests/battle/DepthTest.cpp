// The battlefield's depth: over the sea, the desert and the forest (space has none) the two haze
// layers drift over the ground faster than it (the far one twice, the near one four times), come
// back above the screen from a fixed table whatever the seed, and go with the ground in the bonus
// stage; there the aircraft cast shadows, drawn over the ground and under every aircraft, with
// the aircraft's own frame, dark, moved down and to the right, and only while the aircraft shows.
#include "tests/battle/BattleFixture.h"
#include "tests/engine/EngineTestSupport.h"

#include <cstdlib>

#include "battle/BattleDepth.h"
#include "battle/ShadowLayer.h"

using engine::Vec2;
using enginetest::RecordingRenderer;

namespace {

class DepthTest : public BattleTest {
protected:
    static void draw(RecordingRenderer& renderer) {
        renderer.beginFrame({});
        engine::Director::getInstance()->getRunningScene()->visit(renderer, engine::AffineTransform{}, 255);
        renderer.endFrame();
    }

    // The recorded quads drawn with a texture, in drawing order, split by their colour: dark
    // (black, translucent: shadows) or not.
    static std::vector<size_t> quads(const RecordingRenderer& r, engine::Texture2D* texture, bool dark) {
        std::vector<size_t> out;
        for (size_t i = 0; i < r.batches.size(); ++i) {
            const auto& b = r.batches[i];
            if (b.texture != texture || b.vertices.empty()) continue;
            const auto& v = b.vertices[0];
            const bool black = v.r == 0 && v.g == 0 && v.b == 0 && v.a == battle::ShadowLayer::kAlpha;
            if (black == dark) out.push_back(i);
        }
        return out;
    }

    static float width(const RecordingRenderer::Batch& b) {
        float lo = b.vertices[0].x, hi = lo;
        for (const auto& v : b.vertices) lo = std::min(lo, v.x), hi = std::max(hi, v.x);
        return hi - lo;
    }
};

TEST_F(DepthTest, HazeDriftsInTwoLayersFasterThanTheGroundAndComesBackAboveTheScreen) {
    std::vector<std::vector<Vec2>> runs;
    for (long seed : {1L, 77L}) {
        srand48(seed);
        BossBattleScene* battle = startBattle(1);
        ASSERT_EQ(battle->m_arrHazeFar.size(), 3u);
        ASSERT_EQ(battle->m_arrHazeNear.size(), 2u);
        const float unit = H / 800;
        const float ground = battle->m_arrBackground[0]->getPositionY();
        const float far = battle->m_arrHazeFar[0]->getPositionY(), near = battle->m_arrHazeNear[0]->getPositionY();
        step(1);
        EXPECT_FLOAT_EQ(ground - battle->m_arrBackground[0]->getPositionY(), unit);
        EXPECT_NEAR(far - battle->m_arrHazeFar[0]->getPositionY(), 2 * unit, 1e-3f);
        EXPECT_NEAR(near - battle->m_arrHazeNear[0]->getPositionY(), 4 * unit, 1e-3f);

        // Over a long flight every cloud keeps coming round: it leaves at the bottom and
        // reappears above the top, never lost and never far off.
        std::vector<bool> cameBack(5, false);
        for (int i = 0; i < 1500; ++i) {
            std::vector<float> before;
            for (auto* layer : {&battle->m_arrHazeFar, &battle->m_arrHazeNear})
                for (auto& cloud : *layer) before.push_back(cloud->getPositionY());
            step(1);
            size_t k = 0;
            for (auto* layer : {&battle->m_arrHazeFar, &battle->m_arrHazeNear})
                for (auto& cloud : *layer) {
                    const float y = cloud->getPositionY();
                    EXPECT_GT(y, -H * 0.5f);
                    EXPECT_LT(y, 3 * H);
                    if (y > before[k] && y > H) cameBack[k] = true;
                    ++k;
                }
        }
        for (size_t k = 0; k < cameBack.size(); ++k) EXPECT_TRUE(cameBack[k]) << "cloud " << k;
        std::vector<Vec2> places;
        for (auto* layer : {&battle->m_arrHazeFar, &battle->m_arrHazeNear})
            for (auto& cloud : *layer) places.push_back(cloud->getPosition());
        runs.push_back(places);
        engine::Director::getInstance()->reset();
    }
    // The clouds' places come from their own table, not from the game's random source.
    EXPECT_EQ(runs[0], runs[1]);
}

TEST_F(DepthTest, SpaceHasNoHaze) {
    for (int level : {4, 8, 12}) {
        g_iBossWorldLevel = level;
        BossBattleScene* battle = startBattle(1);
        EXPECT_TRUE(battle->m_arrHazeFar.empty()) << level;
        EXPECT_TRUE(battle->m_arrHazeNear.empty()) << level;
        engine::Director::getInstance()->reset();
    }
}

TEST_F(DepthTest, TheBonusStageHidesTheHazeAndTheShadowsWithTheGround) {
    g_iBossWorldLevel = 2;
    BossBattleScene* battle = startFlying(1);
    battle->onBackgroundChange();
    for (auto* layer : {&battle->m_arrHazeFar, &battle->m_arrHazeNear})
        for (auto& cloud : *layer) EXPECT_FALSE(cloud->isVisible());
    ASSERT_NE(battle->m_pShadowLayer, nullptr);
    EXPECT_FALSE(battle->m_pShadowLayer->isVisible());
}

TEST_F(DepthTest, AircraftCastShadowsOnTheGroundUnderEveryAircraft) {
    const struct {
        int level;
        bool shadows;
    } cases[] = {{1, true}, {2, true}, {3, true}, {4, false}, {8, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        g_iBossWorldLevel = c.level;
        BossBattleScene* battle = startFlying(1);
        engine::Sprite* aircraft = plane(battle)->m_pSprite;
        EnemyPlane* enemy = addEnemy(battle, Vec2(W * 0.5f, H * 0.7f));
        RecordingRenderer r;
        draw(r);
        const auto lit = quads(r, aircraft->getTexture(), false), shadows = quads(r, aircraft->getTexture(), true);
        const auto enemyShadows = quads(r, enemy->m_pSprite->getTexture(), true);
        ASSERT_FALSE(lit.empty());
        if (!c.shadows) {
            EXPECT_TRUE(shadows.empty());
            EXPECT_TRUE(enemyShadows.empty());
            engine::Director::getInstance()->reset();
            continue;
        }
        // The player's aircraft: one shadow, its frame at 0.82 of its width, down and to the
        // right, drawn after the ground's tiles and before any aircraft.
        ASSERT_EQ(shadows.size(), 1u);
        const auto& shadow = r.batches[shadows[0]];
        const engine::AffineTransform world = aircraft->nodeToWorldTransform();
        const engine::Size size = aircraft->getContentSize();
        const Vec2 offset =
            RecordingRenderer::centre(shadow) - world.apply(Vec2(size.width * 0.5f, size.height * 0.5f));
        EXPECT_NEAR(offset.x, 26 * W / 520, 0.5f);
        EXPECT_NEAR(offset.y, -40 * H / 800, 0.5f);
        EXPECT_NEAR(width(shadow), 0.82f * size.width * world.a, 0.5f);
        engine::Texture2D* ground = static_cast<engine::Sprite*>(battle->m_arrBackground[0].get())->getTexture();
        const auto tiles = quads(r, ground, false);
        ASSERT_FALSE(tiles.empty());
        EXPECT_GT(shadows[0], tiles.back());
        EXPECT_LT(shadows[0], lit.front());
        ASSERT_EQ(enemyShadows.size(), 1u);
        EXPECT_LT(enemyShadows[0], quads(r, enemy->m_pSprite->getTexture(), false).front());

        // A hidden aircraft (blinking, or gone) casts none.
        aircraft->setVisible(false);
        enemy->setVisible(false);
        draw(r);
        EXPECT_TRUE(quads(r, aircraft->getTexture(), true).empty());
        EXPECT_TRUE(quads(r, enemy->m_pSprite->getTexture(), true).empty());
        engine::Director::getInstance()->reset();
    }
}

} // namespace
