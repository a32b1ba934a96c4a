// Touches and their dispatch.
//
// Locations are in points with y up (the scene's space). Targeted (single-touch) handlers run
// first, by priority (lower first), then by order of registration; a targeted handler that
// claims a touch in began receives its moved / ended / cancelled, and if it swallows, the touch
// is taken away from every handler after it. Standard (multi-touch) handlers then receive the
// touches nobody swallowed, by priority, then order of registration. Menus register as targeted
// handlers with priority -128, so they take their touches before the layers under them.
#pragma once
#include <functional>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Touch : public Ref {
public:
    int getID() const { return m_id; }
    Vec2 getLocation() const { return m_location; }
    Vec2 getPreviousLocation() const { return m_previous; }
    Vec2 getStartLocation() const { return m_start; }
    // In view coordinates: points with y down from the top of the view.
    Vec2 getLocationInView() const;
    Vec2 getDelta() const { return m_location - m_previous; }

    void setTouchInfo(int id, Vec2 location);
    explicit Touch(int id, Vec2 location) : m_id(id), m_location(location), m_previous(location), m_start(location) {}

private:
    int m_id;
    Vec2 m_location, m_previous, m_start;
};

using TouchList = std::vector<Touch*>;

class TargetedTouchDelegate {
public:
    virtual ~TargetedTouchDelegate() = default;
    // Return true to claim the touch (then moved/ended/cancelled follow for it).
    virtual bool onTouchBegan(Touch* touch) = 0;
    virtual void onTouchMoved(Touch*) {}
    virtual void onTouchEnded(Touch*) {}
    virtual void onTouchCancelled(Touch* t) { onTouchEnded(t); }
};

class StandardTouchDelegate {
public:
    virtual ~StandardTouchDelegate() = default;
    virtual void onTouchesBegan(const TouchList&) {}
    virtual void onTouchesMoved(const TouchList&) {}
    virtual void onTouchesEnded(const TouchList&) {}
    virtual void onTouchesCancelled(const TouchList& t) { onTouchesEnded(t); }
};

class TouchDispatcher {
public:
    TouchDispatcher() = default;
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;
    ~TouchDispatcher();

    void addTargetedDelegate(TargetedTouchDelegate* d, int priority, bool swallows);
    void addStandardDelegate(StandardTouchDelegate* d, int priority);
    void removeDelegate(TargetedTouchDelegate* d);
    void removeDelegate(StandardTouchDelegate* d);
    void setDispatchEvents(bool on) { m_enabled = on; }

    // Host side: one call per event, with ids and locations in scene points (y up).
    struct Point {
        int id;
        Vec2 location;
    };
    void touchesBegan(const std::vector<Point>& points);
    void touchesMoved(const std::vector<Point>& points);
    void touchesEnded(const std::vector<Point>& points);
    void touchesCancelled(const std::vector<Point>& points);
    size_t activeTouchCount() const { return m_active.size(); }
    // Drops a touch without telling any handler (a finger the engine made, left over when the
    // scene it steered was replaced). Not a host input.
    void forgetTouch(int id);

private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    void dispatch(Phase phase, const std::vector<Point>& points);
    void purgeRemoved(); // drops entries marked removed (never while dispatching)

    struct Targeted {
        TargetedTouchDelegate* delegate;
        int priority;
        bool swallows;
        uint64_t order;
        std::vector<Touch*> claimed;
        bool removed = false;
    };
    struct Standard {
        StandardTouchDelegate* delegate;
        int priority;
        uint64_t order;
        bool removed = false;
    };
    std::vector<Targeted> m_targeted;
    std::vector<Standard> m_standard;
    std::vector<Targeted> m_pendingTargeted; // registered during a dispatch
    std::vector<Standard> m_pendingStandard;
    std::vector<Touch*> m_active; // retained
    uint64_t m_order = 0;
    bool m_enabled = true;
    int m_dispatching = 0;
};

} // namespace engine
