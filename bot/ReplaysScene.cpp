/*
 * Shows the recorded battles as a paged list and starts the playback of the one tapped. init
 * builds the fixed parts once: backgrounds, menu, pager and labels. listRecordings then reads the
 * replay folder into m_entries and calls showPage, which throws away the old rows and builds those
 * of one page. A row remembers only its index into m_entries, so whatever replaces the list must
 * rebuild the rows too, as listRecordings does. The page number is kept outside the class because
 * scene() makes a new screen each time.
 */
#include "bot/ReplaysScene.h"

#include <algorithm>

#include "app/CommonUtiles.h"
#include "app/GameGlobals.h"
#include "app/Screens.h"
#include "app/Widgets.h"
#include "bot/InGamePlayback.h"
#include "engine/assets/FileUtils.h"
#include "engine/audio/Audio.h"
#include "engine/scene/Label.h"

using namespace engine;

namespace bot {
namespace {

// Design positions (520 x 800, y from the top) and z-orders.
constexpr int kFirstRowY = 168, kRowSpacing = 100;
constexpr int kPagerY = 668, kPrevX = 120, kNextX = 400;
constexpr int kBackY = 734;
constexpr float kTitleSize = 24, kDetailsSize = 18, kPagerSize = 20, kEmptySize = 22;
constexpr int kPanelZ = 0, kMenuZ = 1, kTextZ = 2, kMessageZ = 5;
constexpr Color3B kGold{255, 214, 90};

// The page the screen showed last, so that it opens there again after a playback.
int s_lastPage = 0;

// Any other mode gives an empty string, so the row's title then ends with the plane number.
std::string modeText(const std::string& mode) {
    if (mode == "practice") return "  ·  PRACTICE";
    if (mode == "bossrush") return "  ·  BOSS RUSH";
    return "";
}

std::string resultText(const std::string& result) {
    std::string text = result;
    // The parameter is unsigned char because std::toupper is undefined for negative values, which
    // a plain char can hold for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

Label* addLabel(Node* parent, const std::string& text, float size, Vec2 at, Color3B color, int z) {
    Label* label = Label::create(text, "arial", size);
    label->setColor(color);
    label->setPosition(at);
    parent->addChild(label, z);
    return label;
}

} // namespace

Scene* ReplaysScene::scene() { return app::sceneHolding("replays", create()); }

ReplaysScene* ReplaysScene::create() { return createNode<ReplaysScene>(); }

bool ReplaysScene::init() {
    if (!Layer::init()) return false;
    setKeypadEnabled(true);
    // Music that is already playing is left alone, so arriving here does not restart it.
    if (bOptionMusic && !Audio::get().isBackgroundMusicPlaying()) playBKGSound("sound/stage.ogg", true);

    Sprite* background = app::makeSprite("MainMenuScene/bg.jpg");
    CommonUtiles::setNormalScale(background);
    background->setPosition(winSize.width * 0.5f, winSize.height * 0.5f);
    addChild(background, kPanelZ);
    Sprite* panel = app::makeSprite("ReplaysScene/panel.png");
    CommonUtiles::setNormalScale(panel);
    panel->setPosition(winSize.width * 0.5f, winSize.height * 0.5f);
    addChild(panel, kPanelZ);

    m_pMenu = Menu::create({});
    m_pMenu->setPosition(0, 0);
    addChild(m_pMenu, kMenuZ);
    // The lambda may capture by reference because it is used only inside init. The callbacks given
    // to it outlive init and therefore capture `this`, not locals.
    auto button = [&](const char* picture, int x, int y, MenuCallback callback) {
        MenuItemSprite* item = app::makeButton(picture, std::move(callback));
        CommonUtiles::setAdjustScale(item);
        item->setPosition(getX(x), getY(y));
        m_pMenu->addChild(item);
        return item;
    };
    // m_iPage is read when the button is tapped, not when it is built, and showPage clamps the
    // result.
    m_pPrev = button("ReplaysScene/prev.png", kPrevX, kPagerY, [this](Ref*) { showPage(m_iPage - 1); });
    m_pNext = button("ReplaysScene/next.png", kNextX, kPagerY, [this](Ref*) { showPage(m_iPage + 1); });
    button("ReplaysScene/back.png", 260, kBackY, [this](Ref* sender) { onBack(sender); });
    m_pPageLabel = addLabel(this, "", kPagerSize * fScaleN, Vec2(getX(260), getY(kPagerY)), colors::white, kTextZ);
    m_pEmptyLabel = addLabel(this, "No battles recorded yet.\nEvery battle you fly is kept here.",
                             kEmptySize * fScaleN, Vec2(getX(260), getY(380)), colors::white, kTextZ);
    m_pEmptyLabel->setHorizontalAlignment(TextHAlignment::Center);
    // Must come last: showPage uses the pager buttons and labels made above.
    listRecordings();
    return true;
}

void ReplaysScene::onEnter() {
    Layer::onEnter();
    listRecordings(); // the battle left just before has finished its recording by now
}

void ReplaysScene::listRecordings() {
    m_entries = listReplays(replayFolder(FileUtils::getInstance().getWritablePath()));
    m_pEmptyLabel->setVisible(m_entries.empty());
    // The remembered page may no longer exist if the list has become shorter; showPage clamps it
    // to the last one.
    showPage(s_lastPage);
}

int ReplaysScene::pageCount() const {
    // Rounds up: 11 entries give (11 + 4) / 5 = 3 pages. An empty list gives 0, raised to 1 so
    // that the clamp in showPage keeps a valid range of 0 to 0.
    return std::max(1, static_cast<int>((m_entries.size() + kRowsPerPage - 1) / kRowsPerPage));
}

void ReplaysScene::showPage(int page) {
    m_iPage = std::clamp(page, 0, pageCount() - 1);
    s_lastPage = m_iPage;
    for (MenuItemSprite* row : m_arrRows)
        row->removeFromParentAndCleanup(true);
    // The vector holds plain pointers to rows that have just been removed, so it is emptied before
    // new ones go in.
    m_arrRows.clear();
    for (int i = 0; i < kRowsPerPage; ++i) {
        const size_t index = static_cast<size_t>(m_iPage * kRowsPerPage + i);
        // The last page may be short: with 12 entries, page 2 builds indices 10 and 11 and stops
        // at 12.
        if (index >= m_entries.size()) break;
        const ReplayEntry& entry = m_entries[index];
        // The callback holds the index by value; a reference to the entry would dangle once
        // listRecordings replaces m_entries.
        MenuItemSprite* row = app::makeButton(entry.won ? "ReplaysScene/row_won.png" : "ReplaysScene/row.png",
                                              [this, index](Ref*) { onWatch(index); });
        CommonUtiles::setAdjustScale(row);
        // The rows sit at 168, 268 and so on to 568, one spacing above the pager at 668.
        row->setPosition(getX(260), getY(kFirstRowY + i * kRowSpacing));
        m_pMenu->addChild(row);
        const Size size = row->getContentSize();
        // The texts are children of the row (they press and scale with it), in its own units.
        addLabel(row, rowTitle(entry), kTitleSize, Vec2(size.width * 0.5f, size.height * 0.66f), kGold, 1);
        addLabel(row, rowDetails(entry), kDetailsSize, Vec2(size.width * 0.5f, size.height * 0.3f), colors::white, 1);
        m_arrRows.push_back(row);
    }
    m_pPrev->setVisible(m_iPage > 0);
    m_pPrev->setEnabled(m_iPage > 0);
    // With 12 entries there are 3 pages; on page index 2 the test is 3 < 3, so the next button
    // goes.
    m_pNext->setVisible(m_iPage + 1 < pageCount());
    m_pNext->setEnabled(m_iPage + 1 < pageCount());
    m_pPageLabel->setString(m_entries.empty() ? ""
                                              : std::to_string(m_iPage + 1) + " / " + std::to_string(pageCount()));
}

void ReplaysScene::onWatch(size_t index) {
    // The method is public, so the index is checked here as well as in showPage.
    if (index >= m_entries.size()) return;
    std::string error;
    // Success needs nothing more here; on failure the text left in error is shown over this
    // screen.
    if (watchRecording(m_entries[index].path, "replays", error)) return;
    app::MessageBoxStyle style;
    style.designY = 600;
    style.fontSize = 22;
    style.holdSeconds = 2;
    app::showMessageBox(this, error, kMessageZ, style);
}

void ReplaysScene::onBack(Ref*) {
    app::goToScreen("menu");
}

void ReplaysScene::keyBackClicked() { onBack(nullptr); }

std::string ReplaysScene::rowTitle(const ReplayEntry& entry) {
    return "LEVEL " + std::to_string(entry.level) + "  ·  PLANE " + std::to_string(entry.plane) + modeText(entry.mode);
}

std::string ReplaysScene::rowDetails(const ReplayEntry& entry) {
    // "2027-01-03 14:05:09" is cut to "2027-01-03 14:05"; a shorter date is shown whole.
    const std::string when = entry.date.size() >= 16 ? entry.date.substr(0, 16) : entry.date; // no seconds
    return when + "  ·  " + resultText(entry.result) + "  ·  SCORE " + std::to_string(entry.score);
}

void registerScreens() {
    app::registerScreen("replays", &ReplaysScene::scene);
}

} // namespace bot
