// Steering: the finger drags the aircraft group (1:1 at the player's steering sensitivity of
// 100 %, the default; the option scales the finger's movement from 50 to 200 %), each axis
// stopping at the screen edge, max-mode beams move with it, and the aircraft banks while it
// moves sideways. Every kind of input (mouse, keys, pad) steers through these touches.
#include "battle/BattleEnv.h"
#include "battle/BossBattleScene.h"
#include "battle/MyPlane.h"
#include "engine/actions/Animate.h"
#include "engine/actions/IntervalActions.h"
#include "engine/assets/Animation.h"
#include "engine/base/StringFormat.h"

using namespace engine;

// The still frame goes on first, so the sprite changes even when no animation comes back. Every
// action on the aircraft's sprite is stopped before that test, so a failed lookup leaves it still
// on the given frame. An empty frame name keeps the picture it has.
void BossBattleScene::playPlaneAnimation(const std::string& frame, const std::string& animation,
                                         bool forever) {
    if (!m_pMyPlane) return;
    Sprite* sprite = m_pMyPlane->m_pMainPlane->m_pSprite;
    if (!frame.empty()) sprite->setDisplayFrameWithName(frame);
    sprite->stopAllActions();
    Animate* animate = Animate::create(AnimationCache::getInstance().animationByName(animation));
    if (!animate) return;
    if (forever)
        sprite->runAction(RepeatForever::create(animate));
    else
        sprite->runAction(animate);
}

void BossBattleScene::onTouchesBegan(const TouchList& touches) {
    if (touches.empty()) return;
    // A won or lost battle is not flown any more (the result panel's dialog leaves touch on).
    if (!m_bPlaneAbsent && !m_bPaused && !isOutcomeFinal()) m_bDragging = true;
    // Stored even when no drag starts, because the next move measures its step from this point.
    m_ptTouch = touches.front()->getLocation();
}

void BossBattleScene::onTouchesMoved(const TouchList& touches) {
    if (touches.empty()) return;
    // A drag broken off here does not resume by itself: a new touch must begin. The aircraft
    // therefore cannot jump by the way the finger went meanwhile.
    if (m_bPlaneAbsent || m_bTutorialShown || m_bPaused) m_bDragging = false;
    if (!m_bDragging || !m_pMyPlane) return;
    const Vec2 location = touches.front()->getLocation();

    // Each axis is blocked on its own, so the aircraft slides along an edge.
    Vec2 delta = location - m_ptTouch;
    // At 50 % a finger movement of 10 moves the aircraft 5, at 200 % it moves 20.
    if (g_iSteeringSensitivity != 100) delta = delta * (static_cast<float>(g_iSteeringSensitivity) / 100.0f);
    // The edge test uses the world position, while the step is added to the group's own position
    // below. A step that would cross the edge is dropped whole on that axis, not shortened: at x =
    // 10 a step of -15 leaves x at 10.
    const Vec2 next = m_pMyPlane->planeWorldPosition() + delta;
    if (next.x < 0 || next.x > winSize.width) delta.x = 0;
    if (next.y < 0 || next.y > winSize.height) delta.y = 0;
    m_pMyPlane->setPosition(m_pMyPlane->getPosition() + delta);
    // These take the step after scaling and edge blocking, so they stay in line with the aircraft;
    // bullets tagged 99 or lower keep their own course.
    for (NodeList* list : {&m_arrMainBullets, &m_arrChildBullets})
        for (auto& bullet : *list)
            if (bullet->getTag() > 99) bullet->setPosition(bullet->getPosition() + delta);

    const MainPlane* plane = m_pMyPlane->m_pMainPlane;
    const int frameType = plane->m_iType - 1;
    // When the level and the transformation disagree, as at level 5 before m_bMaxTransformed is
    // set, neither set of frames applies. bank() then leaves m_iBankState alone, so a later move
    // tries again.
    const bool maxFrames = plane->m_iLevel == 5 && m_bMaxTransformed;
    const bool normalFrames = plane->m_iLevel <= 4 && !m_bMaxTransformed;
    auto bank = [&](int state) {
        if (!maxFrames && !normalFrames) return;
        BankNames& names = m_bankNames;
        // The names are built only when the aircraft's type changes, for both sides and both frame
        // sets at once, so a change of level needs no rebuilding.
        if (names.type != plane->m_iType) {
            names.type = plane->m_iType;
            for (int right = 0; right < 2; ++right) {
                const int frame = right ? 5 : 0;
                const char* side = right ? "Right" : "Left";
                names.frame[1][right] = format("max_plane%d_%d.png", frameType, frame);
                names.animation[1][right] = format("MyPlane%d Max %s Animation", plane->m_iType, side);
                names.frame[0][right] = format("plane%d_%d.png", frameType, frame);
                names.animation[0][right] = format("MyPlane%d %s Animation", plane->m_iType, side);
            }
        }
        const int right = state > 0 ? 1 : 0;
        playPlaneAnimation(names.frame[maxFrames][right], names.animation[maxFrames][right], false);
        m_iBankState = state;
    };
    // The side comes from the finger, not from the blocked step, so the aircraft banks even when
    // held at an edge. Going on to the same side does not restart the animation.
    if (m_ptTouch.x < location.x && m_iBankState != 1)
        bank(1);
    else if (m_ptTouch.x > location.x && m_iBankState != -1)
        bank(-1);
    // Updated last, since bank() is chosen by comparing with the old point, and also at an edge,
    // so turning the finger back moves the aircraft at once.
    m_ptTouch = location;
}

void BossBattleScene::onTouchesEnded(const TouchList& touches) {
    m_bDragging = false;
    if (!touches.empty()) onHudTouchEnded(touches.front()->getLocation());
    if (m_bPlaneAbsent || m_bPaused) return;
    levelOut();
}

FocusClient::Steering BossBattleScene::steering() const {
    // Tested first, so a panel, a hint or a decided battle takes the input even when the aircraft
    // is absent.
    if (m_bPaused || m_bTutorialShown || isOutcomeFinal() || !m_pHudMenu || !m_pHudMenu->isEnabled())
        return Steering::Panel;
    return m_bPlaneAbsent || !m_pMyPlane ? Steering::Absent : Steering::Steer;
}

// Puts the looping level-flight animation back after a bank. If the level and the transformation
// disagree, the bank state is kept, so a later call can still level the aircraft.
void BossBattleScene::levelOut() {
    if (m_iBankState == 0 || !m_pMyPlane) return;
    const MainPlane* plane = m_pMyPlane->m_pMainPlane;
    const int frameType = plane->m_iType - 1;
    if (plane->m_iLevel <= 4 && !m_bMaxTransformed) {
        playPlaneAnimation(format("plane%d_2.png", frameType),
                           format("MyPlane%d Stop Animation", plane->m_iType), true);
        m_iBankState = 0;
    } else if (plane->m_iLevel == 5 && m_bMaxTransformed) {
        playPlaneAnimation(format("max_plane%d_2.png", frameType),
                           format("MyPlane%d Max Stop Animation", plane->m_iType), true);
        m_iBankState = 0;
    }
}
