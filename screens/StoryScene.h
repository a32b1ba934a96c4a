// The opening story: two pages whose text lines (pictures) are revealed from left to right like
// a typewriter, falling stars on the first page and rising streaks on the second. The skip
// button, or a tap anywhere else, turns page 1 into page 2 and page 2 into the merge screen;
// nothing advances by itself.
#pragma once
#include "engine/scene/Scene.h"

class StoryScene : public engine::Layer {
public:
    // A scene (named "story") holding a new story layer.
    static engine::Scene* scene();
    static StoryScene* create();
    // Page 1: its three lines start revealing after 3 s; stars fall every 3 s.
    bool init() override;

    // Every 0.1 s: one typewriter tick of the current line (with its sound); a full line hands
    // over to the next one, the last line of a page stops the timer.
    void showText(float dt);
    // Every 3 s on page 1: a new handful of falling stars (one to five).
    void showStarLine(float dt);
    // Page 2's six streaks, each shooting up along its slant forever.
    void showFlow();
    // The skip button: page 1 → page 2, page 2 → the merge screen (once).
    void nextStory(engine::Ref* sender);
    // A tap anywhere but on the skip button (whose menu keeps its own taps) does what skip does.
    void onTouchesEnded(const engine::TouchList& touches) override;

    int textLine() const { return m_iTextLine; }

private:
    // The line pictures of a page as x-growing bars at 0 %, tags 4 and up.
    void addTextLines(const char* pictureFormat, int count, int designX, int firstY, int spacing);

    int m_iTextLine = 1;   // the line being revealed, 1..7 (page 1: 1..3, page 2: 4..7)
    int m_iLineTicks = 0;  // typewriter ticks the current line has had
    bool m_bLeaving = false; // on its way to the merge screen: later taps do nothing
};
