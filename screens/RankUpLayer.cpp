#include "screens/RankUpLayer.h"

#include <algorithm>
#include <cstdlib> // lrand48

#include "app/CommonUtiles.h"
#include "app/DigitStrip.h"
#include "app/GameGlobals.h"
#include "app/Screens.h"
#include "app/Widgets.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/assets/Texture2D.h"
#include "engine/base/StringFormat.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/storage/SettingsStore.h"
#include "screens/RankNames.h"

using namespace engine;

namespace {

constexpr const char* kDigits = "RankScene/rank_number.png";
constexpr int kBestRank = 8;
constexpr int kRivalY = 221, kPlayerY = 451, kPassingY = 336, kRaysY = 350, kContinueY = 640; // design
constexpr int kDigitZ = 1, kDigitTag = 50;
constexpr float kIntroSeconds = 1, kMoveSeconds = 0.5f, kRaysTurnSeconds = 3, kContinueSeconds = 1;
// The room of a name, in fractions of the board's width: the well of the board's picture that
// holds it, less a margin, so a name is cut (with an ellipsis) only where the well ends.
constexpr float kNameRoom = 0.4f;

// Where each child sits on a board, in fractions of the board's size; the player's board is the
// rival's mirrored, so its pieces sit on the other side.
struct BoardLayout {
    // The origin is the board's bottom left corner, so the rival's arrow at y -0.135 hangs below
    // the board and the player's at 1.092 stands above it.
    Vec2 arrow, name, score, rank;
    const char* arrowPicture;
};
constexpr BoardLayout kRivalLayout{{0.827f, -0.135f}, {0.2586f, 0.407f}, {0.3965f, 0.207f}, {0.83f, 0.607f},
                                   "RankScene/arrow_down.png"};
constexpr BoardLayout kPlayerLayout{{0.1625f, 1.092f}, {0.7389f, 0.4f}, {0.603f, 0.19f}, {0.1625f, 0.607f},
                                    "RankScene/arrow_up.png"};

// Uses the unscaled content size because children are placed in the board's own units: 0.83 of a
// board 400 units wide is 332, whatever its scale on screen.
Vec2 at(const Node* board, Vec2 fraction) {
    const Size size = board->getContentSize();
    return Vec2(size.width * fraction.x, size.height * fraction.y);
}

void fillBoard(RankUpLayer* layer, Sprite* board, const BoardLayout& layout, const std::string& name, long long score,
               int rank) {
    Sprite* arrow = app::makeSprite(layout.arrowPicture);
    arrow->setPosition(at(board, layout.arrow));
    board->addChild(arrow);

    const Size nameBox(board->getContentSize().width * kNameRoom, winSize.height / 20);
    Label* nameLabel = Label::create("", "Arial", 20, nameBox, TextHAlignment::Center, TextVAlignment::Center);
    screens::showName(nameLabel, name, nameBox.width);
    nameLabel->setPosition(at(board, layout.name));
    board->addChild(nameLabel);

    Label* scoreLabel = Label::create(format("Score\uFF1A %lld", score), "Arial", 20,
                                      Size(winSize.width / 2, winSize.height / 20), TextHAlignment::Center,
                                      TextVAlignment::Center);
    scoreLabel->setPosition(at(board, layout.score));
    board->addChild(scoreLabel);

    layer->DrawNum(rank, at(board, layout.rank), board);
}

} // namespace

Scene* RankUpLayer::scene() {
    return app::sceneHolding("rankup", create());
}

RankUpLayer* RankUpLayer::create() {
    return createNode<RankUpLayer>();
}

int RankUpLayer::nextRanking(int ranking, long draw) {
    // From 800, a draw of 250 gives 250 % 100 = 50 and rank 750. From 12, a draw of 9 would give 3
    // and is held at 8. A remainder of 0 leaves the rank as it is. The draw must not be negative,
    // or the rank would get worse; lrand48() never returns a negative value.
    const long step = ranking > 499 ? 100 : 10;
    return std::max(kBestRank, ranking - static_cast<int>(draw % step));
}

bool RankUpLayer::init() {
    if (!Layer::init()) return false;
    g_iRanking = nextRanking(g_iRanking, lrand48());
    SettingsStore& store = SettingsStore::shared();
    store.setInteger("KEY_RANKING", g_iRanking);
    store.flush();
    g_strPlayerName = screens::storedPlayerName();

    TextureCache::getInstance().addImage(kDigits);
    setTouchEnabled(true);
    for (const char* picture : {"TitleScene/bg.jpg", "TitleScene/plane.png", "black_alpha.png"}) {
        Sprite* backdrop = app::makeSprite(picture);
        CommonUtiles::setNormalScale(backdrop);
        backdrop->setPosition(winSize.width * 0.5f, winSize.height * 0.5f);
        addChild(backdrop, 0);
    }

    // The rival just ahead: a random name from the list (the stored character number's entry
    // moves one on), 100 points more than the player before this win.
    int rival = static_cast<int>(lrand48() % screens::kRivalNameCount);
    if (rival + 1 == g_iCharacterNo) rival += 1;
    rival %= screens::kRivalNameCount;
    screens::rememberRival(static_cast<long long>(g_iRanking) + 1, rival); // the ranking table shows it too
    m_pRivalBoard = makeBoard(false, kRivalY, 1);
    fillBoard(this, m_pRivalBoard, kRivalLayout, screens::rivalName(rival), std::max(0LL, g_iScore - 100LL),
              g_iRanking + 1);
    m_pPlayerBoard = makeBoard(true, kPlayerY, 2);
    fillBoard(this, m_pPlayerBoard, kPlayerLayout, g_strPlayerName, g_iScore, g_iRanking);

    scheduleOnce(&RankUpLayer::onAnimation, kIntroSeconds);
    return true;
}

Sprite* RankUpLayer::makeBoard(bool mirrored, int designY, int z) {
    Sprite* board = app::makeSprite("RankScene/rank_board.png");
    // Flips the board's picture only; its children keep their places, which is why the player's
    // board needs its own layout.
    board->setFlipX(mirrored);
    CommonUtiles::setNormalScale(board);
    board->setPosition(getX(260), getY(designY));
    addChild(board, z);
    return board;
}

void RankUpLayer::DrawNum(int value, Vec2 point, Node* board) {
    Texture2D* strip = TextureCache::getInstance().addImage(kDigits);
    if (!strip || !board) return;
    const float step = strip->getContentSize().width / 10; // one cell, in the board's own units
    const int n = app::digitCount(value);
    // Centred: odd counts put the middle digit on the point, even ones the gap between the two
    // middle digits (both are (n - 1) / 2 cells right of it for the units digit).
    const float unitsX = point.x + static_cast<float>(n - 1) / 2 * step;
    // With cells 20 wide and the point at 100, three digits put the units digit at 120 and centre
    // the digits on 80, 100 and 120; four digits put it at 130.
    app::drawDigits(board, strip, value, Vec2(unitsX, point.y), step, kDigitZ, kDigitTag);
    for (int i = 0; i < n; ++i)
        if (Node* digit = board->getChildByTag(kDigitTag + i)) digit->setScale(1); // the board's scale applies
}

void RankUpLayer::onAnimation(float) {
    const float W = winSize.width, H = winSize.height;
    Sprite* rays = app::makeSprite("RankScene/effect_rotate.png");
    CommonUtiles::setAdjustScale(rays);
    rays->setPosition(W * 0.5f, getY(kRaysY));
    // At z 0 the rays and the title stay behind both boards.
    addChild(rays, 0);
    rays->runAction(RepeatForever::create(RotateBy::create(kRaysTurnSeconds, 360)));
    Sprite* title = app::makeSprite("RankScene/rank_text.png");
    CommonUtiles::setNormalScale(title);
    title->setPosition(W * 0.5f, getY(kRaysY));
    addChild(title, 0);

    m_pContinue = app::makeButton("RankScene/btn_continue.png", this, &RankUpLayer::onContinue);
    CommonUtiles::setNormalScale(m_pContinue);
    // Starts below the bottom edge and rises from there, so the screen offers no way on until this
    // animation has begun.
    m_pContinue->setPosition(W * 0.5f, -0.1f * H);
    Menu* menu = Menu::create({m_pContinue});
    menu->setPosition(0, 0);
    addChild(menu);
    m_pContinue->runAction(MoveTo::create(kContinueSeconds, Vec2(W * 0.5f, getY(kContinueY))));

    // The bounding box includes the board's scale, unlike the content size, so half of it is the
    // distance at which a centred board just touches the screen's edge.
    const float half = m_pPlayerBoard->boundingBox().size.width / 2;
    // The player swings out to the left edge and the rival to the right, both reaching the passing
    // height after 0.5 s and their new places after 1 s. The chime hangs on the player's sequence
    // alone, so it sounds once.
    m_pPlayerBoard->runAction(Sequence::create(MoveTo::create(kMoveSeconds, Vec2(half, getY(kPassingY))),
                                               MoveTo::create(kMoveSeconds, Vec2(W * 0.5f, getY(kRivalY))),
                                               CallFunc::create(this, &RankUpLayer::onPlayEffect)));
    m_pRivalBoard->runAction(Sequence::create(MoveTo::create(kMoveSeconds, Vec2(W - half, getY(kPassingY))),
                                              MoveTo::create(kMoveSeconds, Vec2(W * 0.5f, getY(kPlayerY)))));
}

void RankUpLayer::onPlayEffect() {
    playEffectSound("sound/qing.ogg");
}

void RankUpLayer::onContinue(Ref*) {
    g_bOncePass = true;
    SettingsStore& store = SettingsStore::shared();
    store.setBool("OncePass", true);
    // Written out before the screen changes, so the passed flag doesn't depend on what the next
    // screen stores.
    store.flush();
    app::goToScreen("level");
}
