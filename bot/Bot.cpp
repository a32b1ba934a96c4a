/*
 * Drives the game one step at a time from a director hook. Each step finds the node on top, keeps
 * or replaces the pilot for the scene and for the overlay, lets the upper one act, and then
 * compares a signature of the game's state with earlier ones to notice a run that has stalled. A
 * run ends here either as stuck or, in a campaign, when its battles are decided; both ways set the
 * run's result before they end the director.
 */
#include "bot/Bot.h"

#include "app/GameGlobals.h"
#include "app/RunStats.h"
#include "app/Screens.h"
#include "bot/Pilot.h"
#include "bot/Spending.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"

using engine::Director;
using engine::Node;

namespace bot {
namespace {

// The last visible overlay in drawing order under `node`, down to `depth` levels.
void findOverlay(Node* node, int depth, Node*& found) {
    // Later finds overwrite earlier ones, so the last one drawn wins. An invisible child hides its
    // whole subtree from the search.
    for (Node* child : node->getChildren()) {
        if (!child->isVisible()) continue;
        // Most nodes have no name and no children (a battle has hundreds of bullets).
        if (!child->getName().empty() && app::isOverlayName(child->getName())) found = child;
        // Searched after the child itself, so an overlay nested inside another one takes
        // precedence over it.
        if (depth > 1 && child->getChildrenCount() > 0) findOverlay(child, depth - 1, found);
    }
}

struct Running {
    std::unique_ptr<Bot> bot;
    // 0 means that no hook is registered.
    int hook = 0;
};

Running& running() {
    static Running r;
    return r;
}

} // namespace

std::string screenOnTop(Node*& node) {
    node = nullptr;
    Director* director = Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    // A scene on its way out takes no more taps: the bot waits for the next one.
    if (!scene || director->hasPendingScene() || dynamic_cast<engine::TransitionScene*>(scene)) return "";
    // The tree is searched again only when a node that could be or hold an overlay has changed.
    static struct {
        const engine::Scene* scene = nullptr;
        uint64_t revision = 0;
        Node* overlay = nullptr;
    } last;
    // The cached overlay pointer is good only while both the scene and the tree revision are
    // unchanged.
    if (scene != last.scene || Node::namedTreeRevision() != last.revision) {
        last.scene = scene;
        last.revision = Node::namedTreeRevision();
        last.overlay = nullptr;
        findOverlay(scene, 3, last.overlay); // an overlay sits on a screen's layer, or on a layer of that
    }
    node = last.overlay ? last.overlay : scene;
    return node->getName();
}

Bot::Bot(uint32_t seed) : m_random(seed) {}

Bot::~Bot() = default;

// The node's identity decides: the same node keeps its pilot and the state in it. A null node
// drops the pilot, so an overlay that closes and opens again later counts as a new visit.
void Bot::visit(Visit& v, const std::string& name, const Node* node) {
    if (v.node == node) return;
    v.node = node;
    v.pilot = node ? makePilot(name) : nullptr;
    if (!node) return;
    ++m_visits[name];
    // Counted when the battle starts, not when it ends; campaignOver has to allow for that.
    if (name == "battle") ++(g_iPractice ? m_tally.practices : m_tally.attempts);
}

void Bot::step() {
    m_observed.step();
    Node* node = nullptr;
    m_strScreen = screenOnTop(node);
    engine::Scene* scene = Director::getInstance()->getRunningScene();
    const bool overlay = node && node != scene;
    // Skipped during a transition, so the old scene's pilot stays until the next scene is on top.
    // The overlay's visit does end then, since its node is null.
    if (node) visit(m_scene, scene->getName(), scene);
    visit(m_overlay, overlay ? node->getName() : "", overlay ? node : nullptr);

    Pilot* pilot = overlay ? m_overlay.pilot.get() : node ? m_scene.pilot.get() : nullptr;
    if (pilot) pilot->step(node, *this);

    // Built after the pilot has acted, so it reflects this step's changes. Purchases are one sum:
    // three upgrades and one plane give 4.
    const ProgressSignature now{m_strScreen,
                                g_iBossWorldLevel,
                                g_iScore,
                                g_iDiamonds,
                                g_iLife,
                                pilot && node ? pilot->progress(node) : 0,
                                m_tally.upgradesBought + m_tally.planesBought,
                                static_cast<int>(m_visits.size()),
                                g_iPractice};
    // Once stuck, the watchdog is not stepped again, so the message is logged a single time.
    if (!m_bStuck && m_watchdog.step(now)) {
        m_bStuck = true;
        const char* where = m_strScreen.empty() ? "(none)" : m_strScreen.c_str();
        if (m_watchdog.goingRound())
            engine::log("bot: %d steps through the screens (now %s) without a change of level, score, diamonds, "
                        "lives or purchases; the run ends as stuck",
                        m_watchdog.idleSteps(), where);
        else
            engine::log("bot: nothing has changed on screen %s for %d steps; the run ends as stuck", where,
                        m_watchdog.stillSteps());
        runStats().result = "stuck";
        Director::getInstance()->end();
        // Leaves before endIfCampaignOver, which could otherwise replace "stuck" with "won" or
        // "lost".
        return;
    }
    endIfCampaignOver();
}

bool Bot::wantsUpgrade() const {
    return nextUpgrade() != 0;
}

bool Bot::campaignOver() const {
    if (m_iMaxAttempts <= 0) return false;
    engine::Scene* scene = Director::getInstance()->getRunningScene();
    // An attempt is counted as its battle begins. With a limit of 30, the count reaches 30 while
    // the thirtieth battle is still being flown, and without this line the run would end at its
    // start.
    if (scene && scene->getName() == "battle") return false; // over once its deciding battle has gone
    return static_cast<int>(m_tally.levelsWon.size()) >= kCampaignLevels || m_tally.attempts >= m_iMaxAttempts;
}

void Bot::endIfCampaignOver() {
    // The isEnded check keeps the result and the log line from being written again if steps follow
    // the end.
    if (!campaignOver() || Director::getInstance()->isEnded()) return;
    // Winning every level counts as won even when the last allowed battle was needed for it.
    const bool won = static_cast<int>(m_tally.levelsWon.size()) >= kCampaignLevels;
    runStats().result = won ? "won" : "lost";
    engine::log("bot: the campaign is over: %d of %d levels won in %d battles", static_cast<int>(m_tally.levelsWon.size()),
                kCampaignLevels, m_tally.attempts);
    Director::getInstance()->end();
}

Bot& startBot(uint32_t seed) {
    // Removes the earlier hook first; otherwise two hooks would step the new bot twice in each
    // step.
    stopBot();
    Running& r = running();
    r.bot = std::make_unique<Bot>(seed);
    // Looks the bot up on each call instead of capturing a pointer, so the hook never holds one to
    // a destroyed bot.
    r.hook = Director::getInstance()->addStepHook([] {
        if (running().bot) running().bot->step();
    });
    return *r.bot;
}

void stopBot() {
    Running& r = running();
    // The hook goes before the bot it steps.
    if (r.hook) Director::getInstance()->removeStepHook(r.hook);
    r.hook = 0;
    r.bot.reset();
}

Bot* runningBot() {
    return running().bot.get();
}

} // namespace bot
