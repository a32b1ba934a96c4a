// Reference counting and the autorelease pool: what a drain releases, and when.
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/base/Ref.h"

namespace enginetest {
namespace {
using namespace engine;

// Notes its name in `log` when freed; a freed parent hands its child to the pool.
class Logged : public Ref {
public:
    Logged(std::vector<std::string>& log, std::string name, Logged* child = nullptr)
        : m_log(log), m_name(std::move(name)), m_child(child) {}
    ~Logged() override {
        m_log.push_back(m_name);
        if (m_child) m_child->autorelease();
    }

private:
    std::vector<std::string>& m_log;
    std::string m_name;
    Logged* m_child;
};

// Drains run one after another reuse the pool's buffers: each must release exactly what was
// added since the one before, once, in the order it was added, and what a release adds waits.
TEST(AutoreleasePoolTest, EachDrainReleasesWhatWasAddedSinceTheLastOnceInOrder) {
    AutoreleasePool& pool = AutoreleasePool::instance();
    pool.drain();
    std::vector<std::string> log;
    for (int round = 0; round < 3; ++round) {
        const std::string r = std::to_string(round);
        for (int i = 0; i < 5; ++i) (new Logged(log, r + "." + std::to_string(i)))->autorelease();
        Logged* kept = new Logged(log, r + ".kept");
        kept->autorelease();
        kept->retain();
        // Freed in the drain, it hands its child to the pool: freed in the next drain only.
        (new Logged(log, r + ".parent", new Logged(log, r + ".child")))->autorelease();
        pool.drain();
        EXPECT_EQ(log, (std::vector<std::string>{r + ".0", r + ".1", r + ".2", r + ".3", r + ".4", r + ".parent"}))
            << "round " << round;
        EXPECT_EQ(pool.size(), 1u);
        log.clear();
        pool.drain();
        EXPECT_EQ(log, std::vector<std::string>{r + ".child"});
        EXPECT_EQ(kept->getReferenceCount(), 1u);
        kept->release();
        EXPECT_EQ(log, (std::vector<std::string>{r + ".child", r + ".kept"}));
        log.clear();
        EXPECT_EQ(pool.size(), 0u);
    }
}

} // namespace
} // namespace enginetest
