#include "screens/StoryScene.h"

#include <cmath>
#include <cstdlib> // lrand48

#include "app/CommonUtiles.h"
#include "app/GameGlobals.h"
#include "app/Screens.h"
#include "app/Widgets.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/Audio.h"
#include "engine/base/StringFormat.h"
#include "engine/scene/Menu.h"
#include "engine/scene/ProgressTimer.h"

using namespace engine;

namespace {

constexpr const char* kTypeSound = "sound/word.ogg";
constexpr int kBackgroundTag = 1;
constexpr int kFirstLineTag = 4;
constexpr int kStarTag = 10; // stars 10..14; every streak of page 2 is 10 too
constexpr int kLastPageTag = 19; // page 1's nodes are 0..19; page 2 replaces them
constexpr int kLineZ = 3, kLightZ = 2, kSkipZ = 20;
constexpr float kDegreesToRadians = 3.14159265f / 180.0f;

// The typewriter: each tick adds `step` percent to the line; after `ticks` ticks it is whole.
struct TextLine {
    // step times ticks comes to about 100, not exactly: 16.666666 x 6 = 99.999996. showText
    // therefore sets 100 outright on a line's last tick.
    float step;
    int ticks;
    bool lastOfPage; // the typewriter stops after this line
};
constexpr TextLine kTextLines[] = {
    {16.666666f, 6, false}, // 1
    {16.666666f, 6, false}, // 2
    {5.263158f, 19, true},  // 3
    {16.666666f, 6, false}, // 4
    {6.6666665f, 15, false}, // 5
    {10, 10, false},        // 6
    {10, 10, true},         // 7
};
constexpr int kPageTwoLine = 4;
// Both leave spare runs, since showText stops the timer itself. Page 1 needs 6 + 6 + 19 = 31 ticks
// and gets 33; page 2 needs 6 + 15 + 10 + 10 = 41 and gets 51. If longer lines in the table push a
// page past its runs, its last line stays unfinished.
constexpr unsigned kPageOneTicks = 32, kPageTwoTicks = 50; // runs after the first
constexpr float kPageOneDelay = 3, kTickSeconds = 0.1f, kStarSeconds = 3;

// Page 2's streaks: start (design), slant (degrees before the aspect correction), and whether
// the 0.3 scale is also multiplied by fScaleN.
struct Streak {
    int x, y;
    float degrees;
    bool adjusted;
};
constexpr Streak kStreaks[] = {
    {341, 690, 40, false}, {310, 598, 40, true}, {395, 556, 40, true},
    {23, 294, 70, true},   {60, 228, 75, true},  {121, 138, 80, true},
};
constexpr float kStreakDistance = 400, kStreakSeconds = 0.3f;

int lineTag(int line) { return line < kPageTwoLine ? kFirstLineTag + line - 1 : kFirstLineTag + line - kPageTwoLine; }

// +1 or -1 by the parity of a draw.
int randomSign() { return lrand48() % 2 ? 1 : -1; }

} // namespace

Scene* StoryScene::scene() {
    return app::sceneHolding("story", create());
}

StoryScene* StoryScene::create() {
    return createNode<StoryScene>();
}

bool StoryScene::init() {
    if (!Layer::init()) return false;
    Audio::get().preloadEffect(kTypeSound);
    Sprite* background = app::makeSprite("StoryScene/story1.jpg");
    CommonUtiles::setNormalScale(background);
    background->setPosition(winSize.width * 0.5f, winSize.height * 0.5f);
    addChild(background, 0, kBackgroundTag);
    addTextLines("StoryScene/story_page1_%d.png", 3, 50, 520, 60);

    schedule(&StoryScene::showStarLine, kStarSeconds);
    m_iTextLine = 1;
    schedule(&StoryScene::showText, kTickSeconds, kPageOneTicks, kPageOneDelay);

    MenuItemSprite* skip = app::makeButton("StoryScene/btn_skip.png", this, &StoryScene::nextStory, 255);
    CommonUtiles::setNormalScale(skip);
    skip->setPosition(getX(440), getY(740));
    Menu* menu = Menu::create({skip});
    menu->setPosition(0, 0);
    addChild(menu, kSkipZ);
    setTouchEnabled(true);
    return true;
}

void StoryScene::addTextLines(const char* pictureFormat, int count, int designX, int firstY, int spacing) {
    for (int i = 0; i < count; ++i) {
        ProgressTimer* line = ProgressTimer::create(app::makeSprite(format(pictureFormat, i)));
        line->setType(ProgressTimer::Type::Bar);
        line->setMidpoint(Vec2(0, 0));
        line->setBarChangeRate(Vec2(1, 0));
        line->setPercentage(0);
        line->setAnchorPoint(Vec2(0, 0.5f));
        CommonUtiles::setAdjustScale(line);
        line->setPosition(getX(designX), getY(firstY + spacing * i));
        addChild(line, kLineZ, kFirstLineTag + i);
    }
}

void StoryScene::showText(float) {
    if (m_iTextLine < 1 || m_iTextLine > static_cast<int>(std::size(kTextLines))) return;
    playEffectSound(kTypeSound);
    const TextLine& line = kTextLines[m_iTextLine - 1];
    ++m_iLineTicks;
    if (auto* bar = dynamic_cast<ProgressTimer*>(getChildByTag(lineTag(m_iTextLine))))
        bar->setPercentage(m_iLineTicks >= line.ticks ? 100 : bar->getPercentage() + line.step);
    if (m_iLineTicks < line.ticks) return;
    m_iLineTicks = 0;
    // The counter stays on the page's last line (3 or 7), so it reaches 4 only through nextStory,
    // which relies on that to tell the pages apart.
    if (line.lastOfPage) unschedule(&StoryScene::showText);
    else ++m_iTextLine;
}

void StoryScene::showStarLine(float) {
    // Stars that have faded out are still children; they go here, before their tags are used
    // again. A star's actions last at most 2.7 + 0.3 = 3 s, one timer interval.
    for (int tag = kStarTag; tag < kStarTag + 5; ++tag)
        removeChildByTag(tag);
    const float rotation = 30 * fScaleY / fScaleX;
    const float a = rotation * kDegreesToRadians;
    // The limit is drawn afresh for each test: j = 0 passes on any draw, j = 1 on four in five, j
    // = 4 on one in five and j = 5 on none. That gives one to five stars, with five the rarest.
    for (int j = 0; lrand48() % 5 >= j; ++j) {
        Sprite* star = app::makeSprite("StoryScene/light_0.png");
        star->setRotation(rotation);
        star->setScale((0.6f - static_cast<float>(lrand48() % 6) * 0.1f) * fScaleN);
        const int sx = randomSign();
        const int x = static_cast<int>(420 + static_cast<float>(sx * (lrand48() % 100)) * fScaleX);
        const int sy = randomSign();
        const int y = static_cast<int>(106 + static_cast<float>(sy * (lrand48() % 150)) * fScaleY);
        star->setPosition(getX(x), getY(y));
        addChild(star, kLightZ, kStarTag + j);
        const float seconds = 2.7f - static_cast<float>(lrand48() % 10) * 0.1f;
        star->runAction(Sequence::create(MoveBy::create(seconds, Vec2(-200 * std::sin(a), -200 * std::cos(a))),
                                         FadeOut::create(0.3f)));
    }
}

void StoryScene::showFlow() {
    for (const Streak& s : kStreaks) {
        Sprite* streak = app::makeSprite("StoryScene/light_1.png");
        streak->setOpacity(100);
        streak->setAnchorPoint(Vec2(1, 1));
        const float rotation = s.degrees * fScaleY / fScaleX;
        streak->setRotation(rotation);
        streak->setScale(s.adjusted ? 0.3f * fScaleN : 0.3f);
        const Vec2 start(getX(s.x), getY(s.y));
        streak->setPosition(start);
        addChild(streak, kLightZ, kStarTag);
        const float a = rotation * kDegreesToRadians;
        // Place puts the streak back at its start on every round; without it each MoveBy would
        // carry on from where the last one ended and the streak would leave the screen.
        streak->runAction(RepeatForever::create(Sequence::create(
            Place::create(start),
            MoveBy::create(kStreakSeconds, Vec2(kStreakDistance * std::sin(a), kStreakDistance * std::cos(a))))));
    }
}

void StoryScene::onTouchesEnded(const TouchList& touches) {
    if (!touches.empty()) nextStory(nullptr);
}

void StoryScene::nextStory(Ref*) {
    if (m_bLeaving) return;
    if (m_iTextLine >= kPageTwoLine) {
        m_bLeaving = true; // two taps in one step must not build two merge screens
        app::goToScreen("merge");
        return;
    }
    // Left running, the star timer would drop stars on page 2 and remove the streaks, whose tag 10
    // is among those it clears.
    unschedule(&StoryScene::showStarLine);
    for (int tag = 0; tag <= kLastPageTag; ++tag)
        while (getChildByTag(tag)) removeChildByTag(tag);

    Sprite* background = app::makeSprite("StoryScene/story2.jpg");
    CommonUtiles::setNormalScale(background);
    background->setPosition(winSize.width * 0.5f, winSize.height * 0.5f);
    addChild(background, 0, kBackgroundTag);
    addTextLines("StoryScene/story_page2_%d.png", 4, 35, 520, 50);
    showFlow();

    // Page 2 gets its own full run of ticks, at once, whatever page 1's timer had left.
    m_iTextLine = kPageTwoLine;
    m_iLineTicks = 0;
    unschedule(&StoryScene::showText);
    schedule(&StoryScene::showText, kTickSeconds, kPageTwoTicks);
}
