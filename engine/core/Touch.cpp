/*
 * Tracks the host's live touches and hands their events to registered handlers. The four touches*
 * methods first pass the event to noteHostInput, then feed one shared dispatch(), which matches
 * ids to Touch objects in m_active, offers them to targeted handlers, and gives the rest to
 * standard handlers. Handlers may add or remove delegates from inside a callback: while
 * m_dispatching is above zero, removals only mark entries and additions wait in the pending lists,
 * and both are settled when the outermost dispatch ends. Delegates are held as plain pointers, so
 * they must be removed before they are destroyed.
 */
#include "engine/core/Touch.h"

#include <algorithm>

#include "engine/core/Controls.h"
#include "engine/core/Director.h"
#include "engine/core/HostInput.h"

namespace engine {

// Flips y against the window height: in a window 320 points high, a touch at y = 100 gives 220.
Vec2 Touch::getLocationInView() const {
    float height = Director::getInstance()->getWinSize().height;
    return {m_location.x, height - m_location.y};
}

// The old location must be saved before it is overwritten, because getDelta() is the difference of
// the two. m_start is left alone, so it keeps the place where the touch began.
void Touch::setTouchInfo(int id, Vec2 location) {
    m_id = id;
    m_previous = m_location;
    m_location = location;
}

// Gives back the references to touches still down; the handlers are told nothing.
TouchDispatcher::~TouchDispatcher() {
    for (Touch* t : m_active) t->release();
}

// Registering a delegate that is already listed changes nothing, so its first priority and swallow
// setting stay. An entry marked removed doesn't count, which lets a handler be removed and added
// again within one event.
void TouchDispatcher::addTargetedDelegate(TargetedTouchDelegate* d, int priority, bool swallows) {
    for (auto& t : m_targeted) {
        if (t.delegate == d && !t.removed) return;
    }
    Targeted entry{d, priority, swallows, m_order++, {}};
    if (m_dispatching) { // inserted after the event, so indices stay valid while dispatching
        m_pendingTargeted.push_back(std::move(entry));
        return;
    }
    // The new entry has the highest order number so far, so it lands after its equals: adding
    // priority 0 to -128, 0, 5 puts it just before the 5.
    auto pos = std::upper_bound(m_targeted.begin(), m_targeted.end(), entry, [](const auto& a, const auto& b) {
        return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
    });
    m_targeted.insert(pos, std::move(entry));
}

void TouchDispatcher::addStandardDelegate(StandardTouchDelegate* d, int priority) {
    for (auto& s : m_standard) {
        if (s.delegate == d && !s.removed) return;
    }
    Standard entry{d, priority, m_order++};
    if (m_dispatching) {
        m_pendingStandard.push_back(entry);
        return;
    }
    auto pos = std::upper_bound(m_standard.begin(), m_standard.end(), entry, [](const auto& a, const auto& b) {
        return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
    });
    m_standard.insert(pos, entry);
}

// A queued registration can be erased at once, since no loop walks the pending list, but a listed
// entry is only marked during a dispatch. Its claims go with it, and no cancelled call is made for
// them.
void TouchDispatcher::removeDelegate(TargetedTouchDelegate* d) {
    std::erase_if(m_pendingTargeted, [d](const auto& t) { return t.delegate == d; });
    for (auto& t : m_targeted) {
        if (t.delegate == d) t.removed = true;
    }
    if (!m_dispatching) purgeRemoved();
}

void TouchDispatcher::removeDelegate(StandardTouchDelegate* d) {
    std::erase_if(m_pendingStandard, [d](const auto& s) { return s.delegate == d; });
    for (auto& s : m_standard) {
        if (s.delegate == d) s.removed = true;
    }
    if (!m_dispatching) purgeRemoved();
}

// Erasing shifts the entries behind, which would make the index loops in dispatch() skip or repeat
// handlers; hence callers check m_dispatching first.
void TouchDispatcher::purgeRemoved() {
    std::erase_if(m_targeted, [](const Targeted& t) { return t.removed; });
    std::erase_if(m_standard, [](const Standard& s) { return s.removed; });
}

namespace {
// A false result makes the calling touches* method drop the event before any touch or claim
// changes.
bool note(HostInput::Kind kind, const std::vector<TouchDispatcher::Point>& points) {
    HostInput input;
    input.kind = kind;
    input.touches = points;
    return noteHostInput(input);
}
} // namespace

// The claimed lists hold plain pointers, so they are cleared before the reference is released. An
// unknown id does nothing.
void TouchDispatcher::forgetTouch(int id) {
    auto it = std::find_if(m_active.begin(), m_active.end(), [&](Touch* t) { return t->getID() == id; });
    if (it == m_active.end()) return;
    Touch* touch = *it;
    for (auto& t : m_targeted) std::erase(t.claimed, touch);
    for (auto& t : m_pendingTargeted) std::erase(t.claimed, touch);
    m_active.erase(it);
    touch->release();
}

void TouchDispatcher::touchesBegan(const std::vector<Point>& p) {
    if (!note(HostInput::Kind::TouchesBegan, p)) return;
    if (!HostInputMute::active()) hideFocus(); // a finger or the mouse: the keyboard's focus goes
    dispatch(Phase::Began, p);
}
void TouchDispatcher::touchesMoved(const std::vector<Point>& p) {
    if (!note(HostInput::Kind::TouchesMoved, p)) return;
    dispatch(Phase::Moved, p);
}
void TouchDispatcher::touchesEnded(const std::vector<Point>& p) {
    if (!note(HostInput::Kind::TouchesEnded, p)) return;
    dispatch(Phase::Ended, p);
}
void TouchDispatcher::touchesCancelled(const std::vector<Point>& p) {
    if (!note(HostInput::Kind::TouchesCancelled, p)) return;
    dispatch(Phase::Cancelled, p);
}

// Resolves ids to touches, runs the handlers, then retires ended touches. The first and last steps
// run even when events are disabled, so m_active keeps matching the fingers that are down.
void TouchDispatcher::dispatch(Phase phase, const std::vector<Point>& points) {
    // Resolve the Touch objects of this event.
    std::vector<RefPtr<Touch>> touches;
    for (const Point& p : points) {
        auto it = std::find_if(m_active.begin(), m_active.end(), [&](Touch* t) { return t->getID() == p.id; });
        if (phase == Phase::Began) {
            if (it != m_active.end()) continue; // a second began for a live id is ignored
            Touch* touch = new Touch(p.id, p.location);
            // m_active keeps the reference that comes with new; it is given back when the touch
            // ends, in forgetTouch() or in the destructor.
            m_active.push_back(touch);
            touches.emplace_back(touch);
        } else {
            if (it == m_active.end()) continue; // unknown id: nothing to move or end
            (*it)->setTouchInfo(p.id, p.location);
            touches.emplace_back(*it);
        }
    }
    if (m_enabled && !touches.empty()) {
        // A counter rather than a flag, because a callback may cause another dispatch; only the
        // outermost one may purge and insert.
        ++m_dispatching;
        std::vector<Touch*> remaining;
        for (auto& t : touches) remaining.push_back(t.get());

        // Targeted handlers (index loop: entries may be appended, removal only marks).
        size_t count = m_targeted.size();
        for (size_t i = 0; i < count && !remaining.empty(); ++i) {
            for (auto it = remaining.begin(); it != remaining.end();) {
                // Checked again for each touch, since the handler may have removed itself while
                // handling the previous one.
                if (m_targeted[i].removed) break;
                Touch* touch = *it;
                bool claimedHere = false;
                if (phase == Phase::Began) {
                    if (m_targeted[i].delegate->onTouchBegan(touch)) {
                        m_targeted[i].claimed.push_back(touch);
                        claimedHere = true;
                    }
                } else {
                    auto& claimed = m_targeted[i].claimed;
                    auto c = std::find(claimed.begin(), claimed.end(), touch);
                    if (c != claimed.end()) {
                        claimedHere = true;
                        // The claim is dropped before the callback, so the iterator is not used
                        // after handler code has run.
                        if (phase != Phase::Moved) claimed.erase(c);
                        if (phase == Phase::Moved) m_targeted[i].delegate->onTouchMoved(touch);
                        else if (phase == Phase::Ended) m_targeted[i].delegate->onTouchEnded(touch);
                        else m_targeted[i].delegate->onTouchCancelled(touch);
                    }
                }
                // With touches 1 and 2 down, a swallowing handler that claims 1 leaves only 2 for
                // everyone after it. A claim without swallowing leaves the touch in the list.
                if (claimedHere && m_targeted[i].swallows) it = remaining.erase(it);
                else ++it;
            }
        }

        // Standard handlers get what is left.
        if (!remaining.empty()) {
            size_t standardCount = m_standard.size();
            for (size_t i = 0; i < standardCount; ++i) {
                if (m_standard[i].removed) continue;
                StandardTouchDelegate* d = m_standard[i].delegate;
                switch (phase) {
                case Phase::Began: d->onTouchesBegan(remaining); break;
                case Phase::Moved: d->onTouchesMoved(remaining); break;
                case Phase::Ended: d->onTouchesEnded(remaining); break;
                case Phase::Cancelled: d->onTouchesCancelled(remaining); break;
                }
            }
        }
        --m_dispatching;
        if (!m_dispatching) {
            // The queues are swapped into locals and replayed through the add methods, which now
            // insert directly. Replay follows queue order, so handlers of equal priority keep the
            // order they registered in, and a delegate queued twice is entered once.
            purgeRemoved();
            std::vector<Targeted> pendingTargeted;
            std::vector<Standard> pendingStandard;
            pendingTargeted.swap(m_pendingTargeted);
            pendingStandard.swap(m_pendingStandard);
            for (auto& t : pendingTargeted) addTargetedDelegate(t.delegate, t.priority, t.swallows);
            for (auto& s : pendingStandard) addStandardDelegate(s.delegate, s.priority);
        }
    }
    if (phase == Phase::Ended || phase == Phase::Cancelled) {
        for (auto& t : touches) {
            // Looked up again because a handler may have dropped the touch through forgetTouch();
            // releasing only what is found avoids a second release.
            auto it = std::find(m_active.begin(), m_active.end(), t.get());
            if (it != m_active.end()) {
                // A claim can outlast the handler loop, for example when events were disabled
                // before the touch ended, and would then point at a released touch.
                for (auto& targeted : m_targeted) {
                    auto& c = targeted.claimed;
                    c.erase(std::remove(c.begin(), c.end(), t.get()), c.end());
                }
                (*it)->release();
                m_active.erase(it);
            }
        }
    }
}

} // namespace engine
