/*
 * Keeps the scene tree, carries its state down to drawing, and ties each node's timers and actions
 * to its life in the tree. A parent retains its children and tells them when they enter or leave a
 * running scene; entering resumes a node's timers and actions, and leaving pauses them. Child
 * order and local transforms are worked out lazily behind dirty flags, so a change is cheap and
 * the next reader pays for it. Walks that call overridable hooks go over a copied or detached
 * child list, because a hook may change the tree under them.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Director.h"
#include "engine/core/Touch.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {
// Shared by all nodes and never reused, so siblings with equal z-order still have one definite
// order.
uint64_t g_nextOrderOfArrival = 1;

Scheduler& scheduler() { return Director::getInstance()->getScheduler(); }
ActionManager& actionManager() { return Director::getInstance()->getActionManager(); }
} // namespace

Node* Node::create() { return createNode<Node>(); }

Node::Node() = default;

Node::~Node() {
    noteNamedTreeChange();
    // A child may outlive this node if something else holds it, so its parent pointer must not be
    // left dangling.
    for (Node* child : m_children) {
        child->m_parent = nullptr;
        child->release();
    }
    // Timers and actions hold no reference to their node, so a node freed without clean-up
    // (never added anywhere, say) must still leave nothing behind.
    if (Director* director = Director::existingInstance()) {
        director->getScheduler().unscheduleAllForTarget(this);
        director->getActionManager().removeAllActionsFromTarget(this);
    }
}

// --- tree ---

void Node::addChild(Node* child) { addChild(child, child ? child->m_zOrder : 0, child ? child->m_tag : kInvalidTag); }
void Node::addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->m_tag : kInvalidTag); }

void Node::addChild(Node* child, int zOrder, int tag) {
    // A child that already has a parent is refused, not moved: it has to be removed from the old
    // one first.
    if (!child || child->m_parent || child == this) return; // missing nodes are skipped silently
    child->retain();
    child->m_parent = this;
    child->m_hadParent = true;
    child->m_zOrder = zOrder;
    child->m_tag = tag;
    child->m_orderOfArrival = g_nextOrderOfArrival++;
    m_children.push_back(child);
    m_childrenDirty = true;
    child->noteNamedTreeChange();
    // Called on the parent, not the child: a new child is usually marked already, so a walk
    // starting there would stop at once and leave the ancestors unmarked.
    noteTreeChange();
    onChildAdded(child);
    // The child is fully linked and listed by now, so its hooks see the finished tree. Under a
    // parent that is not running it waits for that parent's own onEnter().
    if (m_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->m_parent != this) return;
    auto it = std::find(m_children.begin(), m_children.end(), child);
    // The parent link can outlast the list entry: removeAllChildrenWithCleanup() empties the list
    // before it unlinks each child, and a hook called there may come back here for a sibling.
    if (it == m_children.end()) return;
    if (m_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without clean-up, the child's timers and actions stay registered, paused by onExit(), and
    // resume if it is added to a running tree again.
    if (cleanup) child->cleanup();
    child->m_parent = nullptr;
    m_children.erase(it);
    child->noteNamedTreeChange();
    noteTreeChange();
    // Must come last, as it may free the child.
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) { removeChild(getChildByTag(tag), cleanup); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    std::vector<Node*> children;
    // The list is detached first, so hooks that add or remove children cannot disturb this loop. A
    // child added by a hook goes into the new list and stays.
    children.swap(m_children);
    if (!children.empty()) noteTreeChange();
    for (Node* child : children) {
        if (m_running) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) child->cleanup();
        child->m_parent = nullptr;
        child->noteNamedTreeChange();
        child->release();
    }
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (m_parent) m_parent->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->m_parent != this) return;
    child->m_zOrder = zOrder;
    // A fresh arrival number puts the child last among those of equal z-order, even when its
    // z-order does not change.
    child->m_orderOfArrival = g_nextOrderOfArrival++;
    m_childrenDirty = true;
    child->noteNamedTreeChange();
    child->noteTreeChange();
}

void Node::noteTreeChange() const {
    // Relies on a marked node having only marked ancestors, so it can stop at the first mark;
    // repeated changes then cost a single test.
    for (const Node* node = this; node && !node->m_treeChanged; node = node->m_parent)
        node->m_treeChanged = true;
}

Node* Node::getChildByTag(int tag) const {
    sortChildrenIfNeeded();
    for (Node* child : m_children) {
        if (child->m_tag == tag) return child;
    }
    return nullptr;
}

// The reference is to the live list: adding or removing a child while iterating over it
// invalidates the iterators.
const std::vector<Node*>& Node::getChildren() const {
    sortChildrenIfNeeded();
    return m_children;
}

void Node::sortChildrenIfNeeded() const {
    if (!m_childrenDirty) return;
    m_childrenDirty = false;
    // No two children share an arrival, so every sort gives this one order. Children mostly
    // arrive at the end of a list sorted before: those few are moved back to their places, and
    // a list with more out of place is sorted whole.
    auto before = [](const Node* a, const Node* b) {
        return a->m_zOrder != b->m_zOrder ? a->m_zOrder < b->m_zOrder : a->m_orderOfArrival < b->m_orderOfArrival;
    };
    constexpr int kFewOutOfPlace = 16;
    int outOfPlace = 0;
    for (size_t i = 1; i < m_children.size(); ++i) {
        // Everything before index i is in order already. With z-orders 0, 0, 5 and a new 0 at the
        // end, only the new child fails this test; it goes to index 2 and the 5 moves up by one.
        if (!before(m_children[i], m_children[i - 1])) continue;
        if (++outOfPlace > kFewOutOfPlace) {
            std::sort(m_children.begin(), m_children.end(), before);
            return;
        }
        // Held in a local because the shift below overwrites its slot.
        Node* child = m_children[i];
        const auto end = m_children.begin() + static_cast<std::ptrdiff_t>(i);
        const auto place = std::upper_bound(m_children.begin(), end, child, before);
        std::move_backward(place, end, end + 1);
        *place = child;
    }
}

// --- lifecycle ---

void Node::onEnter() {
    // Set before the children are told, so a child added by one of their hooks enters at once
    // through addChild().
    m_running = true;
    // Copy: a child's onEnter may add or remove siblings.
    std::vector<RefPtr<Node>> children(m_children.begin(), m_children.end());
    for (auto& child : children) {
        // Skips children a sibling's hook has removed meanwhile, and those removed and added
        // again, which have entered already.
        if (child->m_parent == this && !child->m_running) child->onEnter();
    }
    resumeSchedulerAndActions();
}

void Node::onEnterTransitionDidFinish() {
    std::vector<RefPtr<Node>> children(m_children.begin(), m_children.end());
    for (auto& child : children) {
        if (child->m_parent == this) child->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart() {
    std::vector<RefPtr<Node>> children(m_children.begin(), m_children.end());
    for (auto& child : children) {
        if (child->m_parent == this) child->onExitTransitionDidStart();
    }
}

void Node::onExit() {
    pauseSchedulerAndActions();
    // Cleared before the children leave, so a child added by one of their hooks is not started
    // under a node that is going away.
    m_running = false;
    std::vector<RefPtr<Node>> children(m_children.begin(), m_children.end());
    for (auto& child : children) {
        if (child->m_parent == this && child->m_running) child->onExit();
    }
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    std::vector<RefPtr<Node>> children(m_children.begin(), m_children.end());
    for (auto& child : children) child->cleanup();
}

// --- geometry ---

AffineTransform Node::nodeToParentTransform() const {
    // The setters of position, anchor, size, scale and rotation raise this flag. Code that writes
    // those fields directly must raise it too, or the old matrix stays in use.
    if (!m_transformDirty) return m_transform;
    Vec2 anchorInPoints(m_anchorPoint.x * m_contentSize.width, m_anchorPoint.y * m_contentSize.height);
    float x = m_position.x, y = m_position.y;
    // Adding the anchor offset cancels the subtraction below for an unscaled, unrotated node,
    // putting its origin at the position. Scaling and rotation still turn about the anchor.
    if (m_ignoreAnchor) {
        x += anchorInPoints.x;
        y += anchorInPoints.y;
    }
    float c = 1, s = 0;
    if (m_rotation != 0) {
        float radians = -m_rotation * 0.017453292519943295f; // clockwise positive
        c = std::cos(radians);
        s = std::sin(radians);
    }
    // Scale applies first, then rotation. A 100 by 50 node anchored at its middle, at (200, 100)
    // with scale 2, gets tx = 200 - 2 * 50 = 100 and ty = 100 - 2 * 25 = 50, so it covers x 100 to
    // 300 and y 50 to 150.
    AffineTransform t;
    t.a = c * m_scaleX;
    t.b = s * m_scaleX;
    t.c = -s * m_scaleY;
    t.d = c * m_scaleY;
    // Translate so that the anchor point lands on the position.
    t.tx = x - (t.a * anchorInPoints.x + t.c * anchorInPoints.y);
    t.ty = y - (t.b * anchorInPoints.x + t.d * anchorInPoints.y);
    m_transform = t;
    m_transformDirty = false;
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Each parent multiplies from the left, nearest first, up to the root. Only the local matrices
    // are cached, so this costs a walk on every call.
    for (const Node* p = m_parent; p; p = p->m_parent) t = p->nodeToParentTransform() * t;
    return t;
}

Rect Node::boundingBox() const {
    return nodeToParentTransform().applyToRect(Rect(0, 0, m_contentSize.width, m_contentSize.height));
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const { return worldToNodeTransform().apply(worldPoint); }
Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }

Vec2 Node::convertToNodeSpaceAR(Vec2 worldPoint) const {
    return convertToNodeSpace(worldPoint) -
           Vec2(m_anchorPoint.x * m_contentSize.width, m_anchorPoint.y * m_contentSize.height);
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2();
}

// --- actions ---

void Node::hearOpacityChange() {
    ActionInterval* fade = m_quietFade;
    // Cleared before the call, so that a setOpacity() made while the fade ends its quiet spell
    // does not come back here.
    m_quietFade = nullptr;
    fade->endQuiet();
}

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // On a node that is not running the action is added paused, and onEnter() starts it.
    actionManager().addAction(action, this, !m_running);
    return action;
}

void Node::stopAllActions() { actionManager().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { actionManager().removeAction(action); }
void Node::stopActionByTag(int tag) { actionManager().removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return actionManager().getActionByTag(tag, this); }
size_t Node::numberOfRunningActions() const { return actionManager().numberOfRunningActionsInTarget(this); }

// --- timers ---

void Node::scheduleUpdate(int priority) {
    // The callback holds a bare pointer to this node; the destructor unschedules it, so it cannot
    // fire on a freed one.
    scheduler().scheduleUpdate(this, priority, [this](float dt) { update(dt); }, !m_running);
}

void Node::unscheduleUpdate() { scheduler().unscheduleUpdate(this); }

void Node::schedule(const std::string& key, TimerCallback callback, float interval, unsigned repeat, float delay) {
    scheduler().schedule(this, key, std::move(callback), interval, repeat, delay, !m_running);
}

void Node::scheduleOnce(const std::string& key, TimerCallback callback, float delay) {
    schedule(key, std::move(callback), 0, 0, delay);
}

void Node::unschedule(const std::string& key) { scheduler().unschedule(this, key); }
bool Node::isScheduled(const std::string& key) const { return scheduler().isScheduled(const_cast<Node*>(this), key); }
void Node::unscheduleAllSelectors() { scheduler().unscheduleAllForTarget(this); }

void Node::pauseSchedulerAndActions() {
    scheduler().pauseTarget(this);
    actionManager().pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    scheduler().resumeTarget(this);
    actionManager().resumeTarget(this);
}

// --- drawing ---

void Node::collectTextures(std::vector<Texture2D*>& out) const { collectTextures(out, false); }

void Node::collectTextures(std::vector<Texture2D*>& out, bool hiddenAbove) const {
    // Marks where this node's own textures begin, so the filter below leaves alone what earlier
    // nodes added.
    const size_t first = out.size();
    texturesUsed(out);
    // A hidden node (a pause panel) adds only sprite sheets, which anything may draw a frame of
    // at any time: an image of its own is uploaded when the node first shows, a few
    // milliseconds, and holds no texture memory until then. Nodes at opacity 0 are flashes
    // waiting for a cue in play, where that upload would lengthen a frame: they add all.
    const bool hidden = hiddenAbove || !m_visible;
    if (hidden) {
        out.erase(std::remove_if(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                                 [](const Texture2D* texture) { return !texture || !texture->isSheet(); }),
                  out.end());
    }
    // Hiding passes down: a visible child of a hidden node is filtered as hidden too.
    for (const Node* child : m_children) child->collectTextures(out, hidden);
}

void Node::visit(Renderer& renderer, const AffineTransform& parentWorld, uint8_t parentOpacity) {
    if (!m_visible) return;
    AffineTransform world = parentWorld * nodeToParentTransform();
    // Opacities multiply as fractions of 255, rounded down: 128 under 128 gives 16384 / 255 = 64,
    // and 255 leaves the other value as it is.
    uint8_t shown = static_cast<uint8_t>(m_opacity * parentOpacity / 255);
    // Without cascading, children get the opacity that came from above, as if this node's own were
    // full.
    uint8_t forChildren = m_cascadeOpacity ? shown : parentOpacity;
    sortChildrenIfNeeded();
    // The index carries over from the first loop to the last. With z-orders -1, 0 and 3, the first
    // child is drawn, then this node, then the other two. This needs the list sorted beforehand.
    size_t i = 0;
    for (; i < m_children.size() && m_children[i]->m_zOrder < 0; ++i) {
        m_children[i]->visit(renderer, world, forChildren);
    }
    draw(renderer, world, shown);
    for (; i < m_children.size(); ++i) m_children[i]->visit(renderer, world, forChildren);
}

// A plain node draws nothing itself; it only groups and transforms its children.
void Node::draw(Renderer&, const AffineTransform&, uint8_t) {}

} // namespace engine
