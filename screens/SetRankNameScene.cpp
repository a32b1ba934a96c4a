/*
 * Lets the player type a name or draw a random one, pick a face and confirm both with OK. init
 * loads the stored name and builds the screen; the buttons end in backCallback, which sorts them
 * by tag. m_strRemembered carries the text across the keyboard: it is saved when the keyboard
 * hides and put back when it shows. A picked face goes to g_iFaceNum at once, but name and face
 * reach the settings store with OK, after which the screen changes.
 */
#include "screens/SetRankNameScene.h"

#include <algorithm>
#include <cstdlib> // lrand48

#include "app/CommonUtiles.h"
#include "app/GameGlobals.h"
#include "app/Screens.h"
#include "app/Widgets.h"
#include "engine/base/Log.h"
#include "engine/base/StringFormat.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/scene/Menu.h"
#include "engine/scene/TextField.h"
#include "engine/scene/Transition.h"
#include "engine/storage/SettingsStore.h"
#include "screens/RankNames.h"

using namespace engine;

namespace {

constexpr float kFadeSeconds = 0.3f;
constexpr float kFaceButtonScale = 0.8f;
constexpr int kFaceGap = 10; // points between face buttons

std::string facePicture(int face) {
    return format("RankScene/playerface_%d.png", face);
}

// `text` without the spaces around it.
std::string trimmed(const std::string& text) {
    // Inner spaces stay: "  Al Bo " has its first letter at 2 and its last at 6, so 6 - 2 + 1 = 5
    // characters are kept. Text of spaces alone gives an empty name, which OK refuses.
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

Scene* SetRankNameScene::scene() {
    return app::sceneHolding("name", create());
}

SetRankNameScene* SetRankNameScene::create() {
    return createNode<SetRankNameScene>();
}

SetRankNameScene::~SetRankNameScene() {
    // The observers capture `this`, so none may outlive the layer; this repeats the removal in
    // onExit as the last chance to drop them.
    NotificationCenter::getInstance().removeAllObservers(this);
}

bool SetRankNameScene::init() {
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    // Set before initBackground, which fills the text field from it. The remembered copy keeps the
    // first opening of the keyboard from blanking the name.
    g_strPlayerName = screens::storedPlayerName();
    m_strRemembered = g_strPlayerName;
    initBackground();
    return true;
}

void SetRankNameScene::initBackground() {
    const float W = winSize.width, H = winSize.height;
    for (const char* picture : {"TitleScene/bg.jpg", "RankScene/namesetting_bg.png"}) {
        Sprite* backdrop = app::makeSprite(picture);
        CommonUtiles::setNormalScale(backdrop);
        backdrop->setPosition(W * 0.5f, H * 0.5f);
        addChild(backdrop);
    }

    Menu* menu = Menu::create();
    menu->setPosition(0, 0);
    addChild(menu);
    for (int face = 1; face <= kFaces; ++face) {
        // Three faces to a row: face 5 gives row 1 and column 1, the middle of the second row,
        // where x is W / 2.
        const int row = (face - 1) / 3, column = (face - 1) % 3;
        MenuItemSprite* button = app::makeButton(facePicture(face), this, &SetRankNameScene::backCallback, 255);
        button->setScale(kFaceButtonScale * fScaleN);
        button->setTag(face + kFirstFaceTag - 1);
        // Measured after setScale, because the bounding box includes the scale and the spacing of
        // the grid is built from it.
        const Size size = button->boundingBox().size;
        const float x = W / 2 - (size.width + kFaceGap) + (size.width + kFaceGap) * static_cast<float>(column);
        const float y = 0.485f * H - (size.height + kFaceGap) * static_cast<float>(row);
        // The casts drop the fraction, so 123.7 becomes 123 and the button stands on whole units.
        button->setPosition(static_cast<float>(static_cast<int>(x)), static_cast<float>(static_cast<int>(y)));
        menu->addChild(button);
        m_pFaceButtons[face - 1] = button;
    }
    m_pOk = app::makeButton("RankScene/btn_ok.png", this, &SetRankNameScene::backCallback);
    CommonUtiles::setNormalScale(m_pOk);
    m_pOk->setPosition(getX(260), getY(734));
    m_pOk->setTag(kOkTag);
    menu->addChild(m_pOk);
    menu->setFocusedItem(m_pOk); // a gamepad can keep the random name and confirm it
    m_pMakeName = app::makeButton("RankScene/btn_makename.png", this, &SetRankNameScene::backCallback);
    CommonUtiles::setNormalScale(m_pMakeName);
    m_pMakeName->setPosition(getX(260), 0.58f * H);
    m_pMakeName->setTag(kMakeNameTag);
    menu->addChild(m_pMakeName);

    m_pBigFace = app::makeSprite(facePicture(g_iFaceNum));
    CommonUtiles::setAdjustScale(m_pBigFace);
    m_pBigFace->setPosition(getX(260), getY(148));
    addChild(m_pBigFace);
    m_pSelectFrame = app::makeSprite("RankScene/selectface.png");
    m_pSelectFrame->setScale(kFaceButtonScale * fScaleN);
    // g_iFaceNum must be 1 to kFaces here, as it indexes the buttons. The frame is a child of the
    // layer and the button one of the menu; their positions agree because the menu sits at (0, 0).
    m_pSelectFrame->setPosition(m_pFaceButtons[g_iFaceNum - 1]->getPosition());
    addChild(m_pSelectFrame, 1);

    m_pTextField = TextField::create("", "Arial", 30, Size(W * 0.7f, H * 0.2f));
    m_pTextField->getLabel()->setHorizontalAlignment(TextHAlignment::Left);
    m_pTextField->getLabel()->setColor(colors::white);
    m_pTextField->setAnchorPoint(Vec2(0, 0.5f));
    m_pTextField->setPosition(W * 0.15f, H * 0.646f);
    CommonUtiles::setNormalScale(m_pTextField);
    m_pTextField->setString(g_strPlayerName);
    addChild(m_pTextField, 1, kTextFieldTag);
}

// Reverses the tags given in initBackground; a tag that belongs to no button gives nullptr.
MenuItemSprite* SetRankNameScene::button(int tag) const {
    if (tag == kOkTag) return m_pOk;
    if (tag == kMakeNameTag) return m_pMakeName;
    const int face = tag - kFirstFaceTag + 1;
    return face >= 1 && face <= kFaces ? m_pFaceButtons[face - 1] : nullptr;
}

void SetRankNameScene::onEnter() {
    Layer::onEnter();
    // Registered on entry and dropped in onExit, so keyboard notices do not reach the layer after
    // it has left the stage.
    NotificationCenter& notices = NotificationCenter::getInstance();
    notices.addObserver(this, "keyboard_will_show", [this](Ref*) { keyboardWillShow(); });
    notices.addObserver(this, "keyboard_will_hide", [this](Ref*) { keyboardWillHide(); });
}

void SetRankNameScene::onExit() {
    NotificationCenter::getInstance().removeAllObservers(this);
    Layer::onExit();
}

void SetRankNameScene::onTouchesBegan(const TouchList& touches) {
    if (touches.empty() || m_bLeaving) return;
    // The bounding boxes are compared in the layer's coordinates, so the touch is converted first.
    const Vec2 at = convertTouchToNodeSpace(touches.front());
    // A touch on the field opens the keyboard, one on the faces leaves it as it is, and one
    // elsewhere closes it.
    if (m_pTextField->boundingBox().containsPoint(at)) m_pTextField->attachWithIME();
    else if (!isOnFaces(at)) m_pTextField->detachWithIME();
}

bool SetRankNameScene::isOnFaces(Vec2 at) const {
    if (m_pBigFace && m_pBigFace->boundingBox().containsPoint(at)) return true;
    // The grid of face buttons with the gaps between them and a gap's width around them: a
    // finger picking a face may land just beside it.
    Rect grid = m_pFaceButtons[0]->boundingBox();
    // Takes the smaller left and bottom and the larger right and top at each button, so the result
    // does not depend on their order.
    for (const MenuItemSprite* button : m_pFaceButtons) {
        const Rect box = button->boundingBox();
        const float left = std::min(grid.getMinX(), box.getMinX()), bottom = std::min(grid.getMinY(), box.getMinY());
        const float right = std::max(grid.getMaxX(), box.getMaxX()), top = std::max(grid.getMaxY(), box.getMaxY());
        grid = Rect(left, bottom, right - left, top - bottom);
    }
    // The boxes are in the menu's coordinates, so its position is added. The gap comes off the
    // origin once and goes onto the size twice: a grid 300 wide from x 100 becomes 320 wide from x
    // 90.
    const Vec2 menu = m_pFaceButtons[0]->getParent()->getPosition();
    const float gap = static_cast<float>(kFaceGap);
    return Rect(grid.origin.x + menu.x - gap, grid.origin.y + menu.y - gap, grid.size.width + 2 * gap,
                grid.size.height + 2 * gap)
        .containsPoint(at);
}

void SetRankNameScene::keyboardWillShow() {
    log("keyboardWillShow");
    // Overwrites what the field shows, so code that changes the text itself must update
    // m_strRemembered too, as the random name does.
    m_pTextField->setString(m_strRemembered);
}

void SetRankNameScene::keyboardWillHide() {
    log("keyboardWillHide");
    m_strRemembered = m_pTextField->getString();
}

void SetRankNameScene::selectFace(int face) {
    m_pSelectFrame->setPosition(m_pFaceButtons[face - 1]->getPosition());
    Sprite* big = app::makeSprite(facePicture(face));
    CommonUtiles::setAdjustScale(big);
    // Read from the old picture, so this has to come before its removal.
    big->setPosition(m_pBigFace->getPosition());
    m_pBigFace->removeFromParentAndCleanup(true);
    m_pBigFace = big;
    addChild(m_pBigFace);
    g_iFaceNum = face; // stored by OK
}

void SetRankNameScene::backCallback(Ref* sender) {
    auto* item = dynamic_cast<Node*>(sender);
    if (!item || m_bLeaving) return;
    const int tag = item->getTag();
    // Face 1 has the tag kFirstFaceTag, so this range hands selectFace a number from 1 to kFaces,
    // as its array index needs.
    if (tag >= kFirstFaceTag && tag < kFirstFaceTag + kFaces) {
        selectFace(tag - kFirstFaceTag + 1);
        return;
    }
    if (tag == kMakeNameTag) {
        g_strPlayerName = screens::rivalName(static_cast<int>(lrand48() % screens::kRivalNameCount));
        m_pTextField->setString(g_strPlayerName);
        m_strRemembered = g_strPlayerName; // opening the keyboard next keeps the made-up name
        return;
    }
    if (tag != kOkTag) return;
    const std::string name = trimmed(m_pTextField->getString());
    if (name.empty()) return; // refused: no name
    // Set after the test for an empty name, so a refused OK leaves the screen usable. From here on
    // touches and buttons are ignored, which keeps a second tap from starting another change
    // during the fade.
    m_bLeaving = true;
    m_pTextField->detachWithIME();
    // Opened again once a name is set (only a host can do that), OK leaves without storing.
    if (!g_bShowRank) {
        g_bShowRank = true;
        g_strPlayerName = name;
        SettingsStore& store = SettingsStore::shared();
        store.setString("PlayerName", name);
        store.setInteger("PlayerNum", g_iFaceNum);
        store.setBool("ShowName", true);
        store.flush();
    }
    leaveFor(g_iSceneType == 1 ? "menu" : "rankup");
}

void SetRankNameScene::leaveFor(const char* screen) {
    // When no scene comes back, goToScreen takes over without the cross-fade set up here.
    if (Scene* next = app::createScreen(screen)) {
        Director::getInstance()->replaceScene(TransitionCrossFade::create(kFadeSeconds, next));
        return;
    }
    app::goToScreen(screen);
}
