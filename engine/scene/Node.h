// The scene-graph node: transform, colour, visibility, children, actions and timers.
//
// Children are kept in drawing order: by z-order, then by order of addition (stable among equal
// z-orders). A node is "running" while it is in the running scene's tree; actions and timers of
// a node that is not running are paused. removeChild(child, true) stops the actions and timers
// of the child's whole subtree.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/actions/ActionSlots.h"
#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/core/Scheduler.h"

namespace engine {

class Action;
class ActionInterval;
class Renderer;
class Sprite;
class Texture2D;
class Touch;

constexpr int kInvalidTag = -1;

class Node : public Ref {
public:
    static Node* create();
    ~Node() override;

    // Runs once when the node is created by its factory; subclasses build their content here.
    virtual bool init() { return true; }

    // --- transform ---
    void setPosition(Vec2 p) {
        m_position = p;
        m_transformDirty = true;
        if (!m_treeChanged) noteTreeChange();
    }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return m_position; }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    void setPositionX(float x) { setPosition(x, m_position.y); }
    void setPositionY(float y) { setPosition(m_position.x, y); }

    void setAnchorPoint(Vec2 a) { m_anchorPoint = a; m_transformDirty = true; }
    const Vec2& getAnchorPoint() const { return m_anchorPoint; }
    // Layers and scenes ignore their anchor for positioning (their origin is at the position).
    void setIgnoreAnchorPointForPosition(bool ignore) { m_ignoreAnchor = ignore; m_transformDirty = true; }
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchor; }

    virtual void setContentSize(const Size& s) { m_contentSize = s; m_transformDirty = true; }
    const Size& getContentSize() const { return m_contentSize; }

    void setScale(float s) { m_scaleX = m_scaleY = s; m_transformDirty = true; }
    void setScaleX(float s) { m_scaleX = s; m_transformDirty = true; }
    void setScaleY(float s) { m_scaleY = s; m_transformDirty = true; }
    // The X scale; use getScaleX/Y when they differ.
    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }

    // Degrees, positive clockwise.
    void setRotation(float degrees) { m_rotation = degrees; m_transformDirty = true; }
    float getRotation() const { return m_rotation; }

    // --- appearance ---
    // Setting the opacity a node already has changes nothing, which a quiet fade relies on (an
    // override calls this one).
    virtual void setOpacity(uint8_t o) {
        if (m_quietFade) hearOpacityChange();
        m_opacity = o;
    }
    uint8_t getOpacity() const { return m_opacity; }
    virtual void setColor(const Color3B& c) { m_color = c; }
    const Color3B& getColor() const { return m_color; }
    // Whether this node's opacity multiplies into its children's (on by default).
    void setCascadeOpacityEnabled(bool on) { m_cascadeOpacity = on; }
    bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
    virtual void setVisible(bool v) {
        if (v != m_visible) {
            noteNamedTreeChange();
            if (!m_treeChanged) noteTreeChange();
        }
        m_visible = v;
    }
    bool isVisible() const { return m_visible; }

    // --- identity ---
    void setTag(int tag) {
        m_tag = tag;
        if (!m_treeChanged) noteTreeChange();
    }
    int getTag() const { return m_tag; }
    int getZOrder() const { return m_zOrder; }
    void setName(const std::string& name) {
        m_name = name;
        ++s_namedTreeRevision;
    }
    const std::string& getName() const { return m_name; }
    // Changes whenever a node that has a name or children is added, removed, reordered, shown,
    // hidden, renamed or freed: while it stays the same, a search of a tree for named nodes
    // finds what it found before (the many nameless leaves, bullets say, do not change it).
    static uint64_t namedTreeRevision() { return s_namedTreeRevision; }
    // Change tracking for one walker of the tree that keeps a digest of each subtree (the state
    // digest a recording takes every step, bot/StateHash.h): a node is marked when its position,
    // z-order, tag, visibility or list of children changes, and so is every ancestor; the walker
    // takes the mark off as it digests the node again, and keeps what it made of the subtree in
    // treeDigest(). A new node is marked.
    bool hasTreeChanged() const { return m_treeChanged; }
    void clearTreeChanged() const { m_treeChanged = false; }
    uint64_t& treeDigest() const { return m_treeDigest; }
    // This node as a sprite, or nullptr: what a dynamic_cast would give, for code that asks
    // often (frame animations).
    virtual Sprite* asSprite() { return nullptr; }
    // Free per-node integer for the game's own bookkeeping.
    void setUserInt(int v) { m_userInt = v; }
    int getUserInt() const { return m_userInt; }

    // --- tree ---
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void reorderChild(Node* child, int zOrder);
    // The first child with the tag, in drawing order.
    Node* getChildByTag(int tag) const;
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const { return m_children.size(); }
    Node* getParent() const { return m_parent; }
    bool isRunning() const { return m_running; }

    // Called when the node enters / leaves a running scene's tree (children included).
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops this subtree's actions and timers (removal with clean-up calls it).
    virtual void cleanup();

    // --- geometry ---
    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    // The content rectangle in the parent's space (axis-aligned bounds of the transformed box).
    Rect boundingBox() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    // Relative to the anchor point.
    Vec2 convertToNodeSpaceAR(Vec2 worldPoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;

    // --- actions ---
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t numberOfRunningActions() const;

    // --- timers ---
    // Runs every step, before the interval timers. Override update().
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    // Runs once per fixed step while scheduleUpdate() is active.
    virtual void update(float dt) { (void)dt; }

    void schedule(const std::string& key, TimerCallback callback, float interval = 0,
                  unsigned repeat = kRepeatForever, float delay = 0);
    void scheduleOnce(const std::string& key, TimerCallback callback, float delay);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    // Member-function forms: node->schedule(&Layer::onTimerX, 0.1f).
    template <class T> void schedule(void (T::*method)(float), float interval = 0,
                                     unsigned repeat = kRepeatForever, float delay = 0) {
        T* self = static_cast<T*>(this);
        schedule(methodKey(method), [self, method](float dt) { (self->*method)(dt); }, interval, repeat, delay);
    }
    template <class T> void scheduleOnce(void (T::*method)(float), float delay) {
        schedule(method, 0, 0, delay);
    }
    template <class T> void unschedule(void (T::*method)(float)) { unschedule(methodKey(method)); }
    template <class T> bool isScheduled(void (T::*method)(float)) const { return isScheduled(methodKey(method)); }
    void unscheduleAllSelectors();

    // Pauses / resumes this node's timers, update and actions (not its children's).
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // --- drawing (renderer only; never changes state) ---
    // Visits the subtree: children with z < 0, then this node's draw(), then the others.
    virtual void visit(Renderer& renderer, const AffineTransform& parentWorld, uint8_t parentOpacity);
    // Draws this node alone with its world transform and the opacity it shows.
    virtual void draw(Renderer& renderer, const AffineTransform& world, uint8_t displayedOpacity);
    // Adds the image textures this subtree draws with, so they can be uploaded before it shows.
    // Textures that only hidden nodes draw are left out unless they are sprite sheets.
    void collectTextures(std::vector<Texture2D*>& out) const;
    // The textures of this node alone (none for a plain node).
    virtual void texturesUsed(std::vector<Texture2D*>& out) const { (void)out; }

    // A stable key for a member function, used to name its timer.
    template <class M> static std::string methodKey(M method) {
        return std::string(reinterpret_cast<const char*>(&method), sizeof method);
    }

    Node();

protected:
    void sortChildrenIfNeeded() const;
    void noteNamedTreeChange() const {
        if (!m_name.empty() || !m_children.empty()) ++s_namedTreeRevision;
    }
    static inline uint64_t s_namedTreeRevision = 0;
    // Marks this node and its ancestors up to the first one marked already (whose own are).
    void noteTreeChange() const;
    virtual void onChildAdded(Node*) {}

    // What actions read and write every step comes first, so it shares the object's first
    // cache line with the action manager's own fields.
    Vec2 m_position;
    friend class ActionManager;
    ActionSlots m_actions; // retained; nullptr slots are compacted by the manager
    bool m_inActionManager = false;
    bool m_actionHoles = false;     // m_actions has nullptr slots; listed for compaction
    bool m_actionsPaused = false;
    uint8_t m_opacity = 255;
    Color3B m_color;
    bool m_visible = true;
    mutable bool m_transformDirty = true;
    mutable bool m_treeChanged = true; // see hasTreeChanged()
    bool m_hadParent = false; // it was added to a parent once: if let go, it cannot wait for an entry
    size_t m_actionSlot = 0; // index in the manager's list while m_inActionManager
    // A fade that skips its steps while the opacity it set stays: any setOpacity() ends that.
    friend class FadeTo;
    ActionInterval* m_quietFade = nullptr;
    void hearOpacityChange();

    Vec2 m_anchorPoint;
    Size m_contentSize;
    float m_scaleX = 1, m_scaleY = 1;
    float m_rotation = 0;
    bool m_ignoreAnchor = false;
    bool m_cascadeOpacity = true;
    int m_tag = kInvalidTag;
    int m_zOrder = 0;
    int m_userInt = 0;
    uint64_t m_orderOfArrival = 0;
    std::string m_name;

    Node* m_parent = nullptr;
    mutable uint64_t m_treeDigest = 0;   // the walker's, see hasTreeChanged()
    mutable std::vector<Node*> m_children; // retained
    mutable bool m_childrenDirty = false;
    bool m_running = false;

    mutable AffineTransform m_transform;

private:
    void collectTextures(std::vector<Texture2D*>& out, bool hiddenAbove) const;
};

// Factory helper for node subclasses: allocates, runs init(), hands the node to the pool.
template <class T, class... Args> T* createNode(Args&&... args) {
    T* node = new T(std::forward<Args>(args)...);
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

} // namespace engine
