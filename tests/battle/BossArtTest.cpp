// What a battle asks of the renderer for a boss's art: the images of every frame the boss can
// show come in a wave before it and when it spawns, and go once it has broken up, while its
// frames and animations stay registered.
#include <algorithm>
#include <string>
#include <vector>

#include "battle/BossArt.h"
#include "engine/render/null/NullRenderer.h"
#include "tests/battle/BossFixture.h"

namespace {

// The null renderer, noting which images it was asked to bring in and to let go.
class ArtCalls : public engine::NullRenderer {
public:
    void prepareTextures(const std::vector<engine::Texture2D*>& textures) override { prepared.push_back(textures); }
    void releaseTextures(const std::vector<engine::Texture2D*>& textures) override { released.push_back(textures); }
    std::vector<std::vector<engine::Texture2D*>> prepared, released;
};

std::vector<std::string> namesOf(const std::vector<engine::Texture2D*>& textures) {
    std::vector<std::string> names;
    for (const engine::Texture2D* t : textures) {
        const std::string& path = t->getPath();
        names.push_back(path.substr(path.rfind('/', path.rfind('/') - 1) + 1)); // "BattleScene/bossN.png"
    }
    std::sort(names.begin(), names.end());
    return names;
}

class BossArt : public BossTest {
protected:
    void SetUp() override {
        BossTest::SetUp();
        engine::Director::getInstance()->setRenderer(&m_calls);
    }
    void TearDown() override {
        engine::Director::getInstance()->setRenderer(nullptr);
        BossTest::TearDown();
    }
    ArtCalls m_calls;
};

TEST_F(BossArt, EachBossIsDrawnFromItsOwnSheetAndBossElevenAlsoFromBossTens) {
    for (int b = 1; b <= 12; ++b) {
        std::vector<std::string> expected{engine::format("BattleScene/boss%d.png", b)};
        if (b == 11) expected.insert(expected.begin(), "BattleScene/boss10.png"); // its second-life frame
        EXPECT_EQ(namesOf(battle::bossTextures(b)), expected) << "boss " << b;
    }
    EXPECT_TRUE(battle::bossTextures(0).empty());
    EXPECT_TRUE(battle::bossTextures(13).empty());
}

TEST_F(BossArt, ABossArtComesInAWaveAheadAndGoesOnceItHasBrokenUp) {
    BossBattleScene* battle = startSilent(12);
    const std::vector<engine::Texture2D*> art = battle::bossTextures(11);
    ASSERT_EQ(art.size(), 2u);
    // Level 12's wave before boss 11 (code 41 at index 16) is wave 23: fought with boss 11's
    // art coming in.
    battle->m_iWaveIndex = 15;
    battle->m_bWaveReady = true;
    battle->onTimerEnemyAppear(0);
    ASSERT_EQ(m_calls.prepared.size(), 1u);
    EXPECT_EQ(m_calls.prepared[0], art);
    EXPECT_TRUE(m_calls.released.empty());
    for (auto& enemy : battle->m_arrEnemies)
        enemy->removeFromParent();
    battle->m_arrEnemies.clear();

    EnemyPlane* boss = placeBoss(battle, 11); // spawning asks again (a boss rush has no wave ahead)
    engine::RefPtr<EnemyPlane> keep(boss);
    ASSERT_EQ(m_calls.prepared.size(), 2u);
    EXPECT_EQ(m_calls.prepared[1], art);
    transform(boss);
    hit(boss, boss->m_iLife);
    step(secondsToSteps(3.0f) - 1);
    EXPECT_TRUE(m_calls.released.empty()) << "the wreck is drawn for three seconds";
    step(1);
    ASSERT_EQ(boss->getParent(), nullptr);
    ASSERT_EQ(m_calls.released.size(), 1u);
    EXPECT_EQ(m_calls.released[0], art);
    // Only the images go: the frames and animations are there for the next boss 11.
    const engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance().spriteFrameByName("boss10_1_0.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getTexture(), art[0]);
    EXPECT_NE(engine::AnimationCache::getInstance().animationByName("Boss11Animation2"), nullptr);
}

} // namespace
