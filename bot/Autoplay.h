// Flying a battle: the aircraft is dragged by the bot's finger as a player's would drag it. It
// keeps low on the screen, dodges the incoming bullets nearest to their closest approach, lines
// up under an enemy, goes for falling items, taps the shield button when a hit is imminent and
// the support button when the screen is crowded (only with stock left: an empty stock button
// opens an offer), and ends a first-time hint with the tap the hint asks for.
// It can fly with a keyboard's or gamepad's controls instead (engine/core/Controls.h): the
// direction controls held by the sign of each step's course, accept for a hint, the shield and
// support keys' commands; as a player without a touch screen flies.
#pragma once
#include <array>
#include <cmath> // INFINITY
#include <random>
#include <unordered_map>
#include <vector>

#include "engine/base/Types.h"

class BossBattleScene;
namespace engine {
class Node;
}

namespace bot {

class Fingers;

class AutoplayPilot {
public:
    // One decision per host step: moves the finger, maybe taps a button.
    void step(BossBattleScene* battle, Fingers& fingers, std::mt19937& random);
    // Flies with the direction controls, accept and the shield and support commands, never
    // touching (false, the default: with the finger).
    void setFlyingByControls(bool on) { m_bControls = on; }
    // Lets go of what the pilot holds: the finger, the direction controls.
    void letGo(Fingers& fingers);

    // The bot's tuning, in screen points and frames.
    static constexpr float kMaxMove = 14; // finger travel per frame
    static constexpr int kLeg = 10;       // frames a course moves before it holds
    static constexpr int kHorizon = 36;   // frames of flight a course is checked for hits
    // The berth kept from a threat's hit box: a little at once, more the farther ahead the
    // forecast reaches (points, and points per frame). A small berth finds the gaps of a fan.
    static constexpr float kMargin = 2;
    static constexpr float kMarginGrowth = 0.05f;
    static constexpr size_t kCourses = 34; // stay, straight for the goal, 16 directions at 2 speeds

    // Where the bot wants the aircraft next (for tests): the best candidate of the last step.
    engine::Vec2 lastTarget() const { return m_lastTarget; }
    int shieldsUsed() const { return m_iShieldsUsed; }
    int supportsCalled() const { return m_iSupportsCalled; }

    // Where the steering finger goes down, and the box it stays in (it is lifted and put down
    // again at the anchor when it would leave): clear of every button and of the band where a
    // tap beside the pause panel would leave the battle.
    static engine::Vec2 fingerAnchor();
    static bool fingerInBox(engine::Vec2 at);

    // The forecast of hits (public for tests).
    // What can hit the aircraft within the horizon: a position, a velocity per frame and the
    // half sizes of the box in which it hits.
    struct Threat {
        engine::Vec2 position, velocity;
        float boxX, boxY;
    };
    // A course: `velocity` for kLeg frames from P, then holding.
    struct Course {
        Course(engine::Vec2 from, engine::Vec2 v);
        engine::Vec2 at(int t) const; // the aircraft's position t frames in, kept on the field
        engine::Vec2 P, velocity;
        engine::Vec2 first, end; // at frame 1 and from the end of the leg on
        engine::Vec2 leg[kLeg];  // at frames 0 .. kLeg - 1, worked out once
    };
    // How deep the threat's box, widened by `margin` plus kMarginGrowth a frame, reaches into
    // the aircraft at frame t (both axes summed); 0 when they do not meet.
    static float hitDepth(const Threat& threat, const Course& course, float margin, int t);
    // The first frame in t1..t2 at which hitDepth() is above 0, or 0.
    static int firstHit(const Threat& threat, const Course& course, float margin, int t1, int t2);

private:
    struct Track {
        engine::Vec2 position;
        engine::Vec2 velocity; // points per frame, from the previous step
    };
    // The box a threat's path and its berth span over frames 1..kHorizon with kMargin: the
    // first test of firstHit() over the horizon, worked out once a step for every course.
    struct HorizonSpan {
        float loX, hiX, loY, hiY; // the least and greatest position over the frames
        float berthX, berthY;     // the box widened by the widest berth of the frames
    };
    static HorizonSpan horizonSpan(const Threat& threat);
    // firstHit() past its first test: the frames t1..t2 in halves, or one by one.
    static int searchHit(const Threat& threat, const Course& course, float margin, int t1, int t2);
    void collectThreats(engine::Vec2 P);
    // How much the course risks hits within `frames` frames, each threat's box widened by
    // `margin`; 0 when it is safe. Summing stops once the risk exceeds `giveUp`.
    float courseRisk(const Course& course, float margin, int frames, float giveUp = INFINITY) const;
    bool hitSoon(const Course& course, float margin, int frames) const;
    static float edgePenalty(engine::Vec2 c);
    static engine::Vec2 clampToField(engine::Vec2 c);
    engine::Vec2 preferredPoint(BossBattleScene* battle, engine::Vec2 P) const;
    void updateTracks(BossBattleScene* battle);
    // Taps a HUD button showing `image`; false when it cannot be pressed now.
    bool tapHudButton(BossBattleScene* battle, Fingers& fingers, const char* image);
    void steer(BossBattleScene* battle, Fingers& fingers, engine::Vec2 delta);
    // With the controls: holds left/right and down/up by the sign of `delta` (a course under
    // kControlDeadBand points a step on an axis holds neither).
    void steerByControls(engine::Vec2 delta);
    static constexpr float kControlDeadBand = 1.5f;

    std::unordered_map<const engine::Node*, Track> m_bullets, m_enemies;
    std::vector<Threat> m_threats; // this step's, from the tracks
    std::vector<HorizonSpan> m_spans; // horizonSpan() of each of m_threats
    std::array<engine::Vec2, kCourses - 2> m_directions{}; // the courses at half and full speed
    bool m_haveDirections = false;
    engine::Vec2 m_lastTarget;
    int m_iShieldsUsed = 0;
    int m_iSupportsCalled = 0;
    int m_iSupportCooldown = 0; // frames until the bot may call support again
    int m_iHintWait = 0;        // frames until the next tap on a hint
    bool m_bControls = false;   // flying with the controls, not the finger
    std::array<bool, 4> m_held{}; // the direction controls held: left, right, down, up
};

} // namespace bot
