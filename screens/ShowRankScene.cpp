#include "screens/ShowRankScene.h"

#include <algorithm>
#include <cstdlib> // lrand48
#include <utility>

#include "app/CommonUtiles.h"
#include "app/GameGlobals.h"
#include "app/Screens.h"
#include "app/Widgets.h"
#include "engine/base/StringFormat.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "screens/RankNames.h"

using namespace engine;

namespace {

constexpr int kOkTag = 10;
constexpr int kLabelZ = 1;
constexpr float kFirstRowY = 0.145f, kRowSpacing = 42; // fraction of H; design units times fScaleY
constexpr float kRankX = 0.15f, kFaceX = 0.3f, kNameX = 0.423f, kScoreX = 0.7f, kWideScoreX = 0.6f; // of W
constexpr float kFaceScale = 0.3f;
constexpr int kFaces = 9;
constexpr int kWideScore = 999999; // scores above it take more room: the column moves left
// Without a player in the table, the rivals from rank 5000 down.
constexpr int kFirstRank = 5000, kFirstScore = 1000, kScoreStep = 100;

// The anchor is the middle of the left edge, so x is where the column starts and y the centre line
// of its row.
Label* addLabel(Node* parent, const std::string& text, float x, float y) {
    Label* label = Label::create(text, "arial", 20, Size(winSize.width * 0.5f, winSize.height * 0.2f),
                                 TextHAlignment::Left, TextVAlignment::Center);
    CommonUtiles::setNormalScale(label);
    label->setAnchorPoint(Vec2(0, 0.5f));
    label->setPosition(x, y);
    parent->addChild(label, kLabelZ);
    return label;
}

} // namespace

Scene* ShowRankScene::scene() {
    return app::sceneHolding("rank", create());
}

ShowRankScene* ShowRankScene::create() {
    return createNode<ShowRankScene>();
}

bool ShowRankScene::init() {
    if (!Layer::init()) return false;
    makeRandNames(static_cast<int>(m_names.size()));
    setTouchEnabled(true);
    g_strPlayerName = screens::storedPlayerName();
    initBackground();
    return true;
}

void ShowRankScene::makeRandNames(int n) {
    // Keeps both loops inside the array.
    n = std::clamp(n, 0, static_cast<int>(m_names.size()));
    for (int i = 0; i < n; ++i)
        m_names[i] = i;
    // A Fisher-Yates shuffle from the end: with k at 3, place 2 is swapped with place 0, 1 or 2
    // and then left alone. Swapping only reorders the indices, so none turns up twice in the
    // table.
    for (int k = n; k >= 1; --k)
        std::swap(m_names[k - 1], m_names[lrand48() % k]);
}

void ShowRankScene::initBackground() {
    const float W = winSize.width, H = winSize.height;
    Sprite* background = app::makeSprite("TitleScene/bg.jpg");
    CommonUtiles::setNormalScale(background);
    background->setPosition(W * 0.5f, H * 0.5f);
    addChild(background);
    Sprite* table = app::makeSprite("RankScene/showrank_bg.png");
    CommonUtiles::setNormalScale(table);
    table->setPosition(W * 0.5f, H * 0.5f);
    addChild(table);
    // The player's row lies under the bar: 0.145 + 6 x 42 / 800 = 0.46.
    Sprite* highlight = app::makeSprite("RankScene/selectrank.png");
    CommonUtiles::setNormalScale(highlight);
    highlight->setPosition(W * 0.5f, H * 0.46f);
    highlight->setVisible(g_bOncePass);
    addChild(highlight);

    MenuItemSprite* ok = app::makeButton("RankScene/btn_ok.png", this, &ShowRankScene::backCallback);
    CommonUtiles::setNormalScale(ok);
    ok->setPosition(getX(260), getY(734));
    ok->setTag(kOkTag);
    Menu* menu = Menu::create({ok});
    menu->setPosition(0, 0);
    addChild(menu);

    const float scoreX = g_bOncePass && g_iScore > kWideScore ? kWideScoreX : kScoreX;
    // The rival the rank-up screen showed behind the player keeps its place on the row behind
    // the player's (swapped in, so no name shows twice).
    if (const int rival = screens::rememberedRival(static_cast<long long>(g_iRanking) + 1); g_bOncePass && rival >= 0) {
        const auto found = std::find(m_names.begin(), m_names.end(), rival);
        if (found != m_names.end()) std::iter_swap(m_names.begin() + (kPlayerRow - 1), found);
    }
    for (int i = 0; i < kRows; ++i) {
        Row row{kFirstRank - i, screens::rivalName(m_names[i]), kFirstScore + kScoreStep * i};
        int face = static_cast<int>(lrand48() % kFaces) + 1;
        if (g_bOncePass) {
            // The rivals around the player: better ranks and higher scores above. Scores are
            // worked out in 64 bits (the player's may be near the top of int) and never shown
            // below zero.
            row.rank = static_cast<long long>(g_iRanking) + (kPlayerRow - i);
            row.score = std::max(0LL, static_cast<long long>(g_iScore) + kScoreStep * (i - kPlayerRow));
            if (i == kPlayerRow) row = Row{g_iRanking, g_strPlayerName, g_iScore}, face = g_iFaceNum;
        }
        m_rows[i] = row;
        addRow(i, row, face, scoreX);
    }
}

void ShowRankScene::addRow(int i, const Row& row, int face, float scoreX) {
    const float W = winSize.width;
    const float y = kFirstRowY * winSize.height + kRowSpacing * fScaleY * static_cast<float>(i);
    addLabel(this, format("%lld", row.rank), kRankX * W, y);
    Sprite* picture = app::makeSprite(format("RankScene/playerface_%d.png", face));
    picture->setScale(kFaceScale);
    picture->setPosition(kFaceX * W, y);
    addChild(picture, kLabelZ);
    // The name stops short of the score column.
    Label* name = addLabel(this, "", kNameX * W, y);
    // With the score column at 0.7 the name gets 0.257 of W, and with it at 0.6 only 0.157.
    screens::showName(name, row.name, (scoreX - kNameX - 0.02f) * W);
    addLabel(this, format("%lld", row.score), scoreX * W, y);
}

void ShowRankScene::backCallback(Ref* sender) {
    auto* item = dynamic_cast<Node*>(sender);
    if (item && item->getTag() == kOkTag) app::goToScreen("menu");
}
