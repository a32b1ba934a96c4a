// The digest a recording takes after every step: it keeps each subtree's digest while nothing in
// it changes, so every way a node changes must be seen, and it must move with everything the
// state hash reads.
#include <cstdlib>
#include <functional>
#include <string>

#include "bot/Bot.h"
#include "bot/Pilot.h"
#include "bot/StateHash.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "tests/TestSupport.h"
#include "tests/battle/EnemyFixture.h"

namespace {

using engine::Node;

class StepDigestTest : public EnemyBattleTest {
protected:
    void TearDown() override {
        bot::stopBot();
        EnemyBattleTest::TearDown();
    }
};

// A bot flies a battle with its waves: after every step the kept digests add up to what a walk of
// the whole tree gives.
TEST_F(StepDigestTest, KeptDigestsAlwaysMatchAWalkOfTheWholeTree) {
    srand48(3);
    BossBattleScene* b = startFlying(2);
    b->schedule(&BossBattleScene::onTimerEnemyAppear, 0.1f);
    bot::registerPilots();
    bot::startBot(4);
    int differing = 0;
    for (int i = 0; i < 1500; ++i) {
        step(1);
        if (bot::stepDigest() != bot::stepDigestFromScratch()) ++differing;
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(b->m_arrEnemies.size() + b->m_arrMainBullets.size(), 0u);
}

// Each kind of change, on a node deep in the battle's tree, moves the digest; undoing it brings
// the digest back.
TEST_F(StepDigestTest, EveryChangeTheStateHashReadsMovesTheDigest) {
    BossBattleScene* b = startQuiet();
    Node* parent = Node::create();
    b->addChild(parent, 5);
    engine::Sprite* leaf = engine::Sprite::create();
    parent->addChild(leaf, 1, 7);
    Node* other = Node::create();
    parent->addChild(other, 2);
    uint64_t before = bot::stepDigest();
    ASSERT_EQ(before, bot::stepDigestFromScratch());
    const struct {
        const char* what;
        std::function<void()> change, undo;
        bool restores = true; // undoing it gives back the state before (not the draw order, say)
    } cases[] = {
        {"position", [&] { leaf->setPosition(leaf->getPosition() + engine::Vec2(0.5f, 0)); },
         [&] { leaf->setPosition(leaf->getPosition() - engine::Vec2(0.5f, 0)); }},
        {"position y", [&] { leaf->setPositionY(leaf->getPositionY() + 1); }, [&] { leaf->setPositionY(leaf->getPositionY() - 1); }},
        {"tag", [&] { leaf->setTag(8); }, [&] { leaf->setTag(7); }},
        {"visibility", [&] { leaf->setVisible(false); }, [&] { leaf->setVisible(true); }},
        {"z-order", [&] { parent->reorderChild(leaf, 3); }, [&] { parent->reorderChild(leaf, 1); }, false},
        {"a child added", [&] { leaf->addChild(Node::create()); }, [&] { leaf->removeAllChildrenWithCleanup(true); }},
        {"a child removed", [&] { other->retain(), parent->removeChild(other, false); },
         [&] { parent->addChild(other, 2), other->release(); }, false},
        {"a stored value", [&] { engine::SettingsStore::shared().setInteger("StepDigestTest", 1); },
         [&] { engine::SettingsStore::shared().remove("StepDigestTest"); }},
        {"the random source", [] { lrand48(); }, [] {}, false},
        {"a counter", [] { ++g_iScore; }, [] { --g_iScore; }},
    };
    uint64_t now = before;
    for (const auto& c : cases) {
        c.change();
        const uint64_t changed = bot::stepDigest();
        EXPECT_NE(changed, now) << c.what;
        EXPECT_EQ(changed, bot::stepDigestFromScratch()) << c.what;
        c.undo();
        now = bot::stepDigest();
        EXPECT_EQ(now, bot::stepDigestFromScratch()) << c.what;
        if (c.restores) {
            EXPECT_EQ(now, before) << c.what;
        }
        before = now;
    }
}

} // namespace
