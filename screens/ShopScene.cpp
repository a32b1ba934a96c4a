/*
 * Builds the shop layer from a table of buttons and sends each press through one callback by tag.
 * A buy press only sends a request; the answer comes back later through showPurchaseMessage, which
 * reaches this layer because it registers itself as the purchase screen in onEnter and withdraws
 * in onExit. A granted purchase and a request that could not be sent both end in showMessage,
 * which keeps one box at a time.
 */
#include "screens/ShopScene.h"

#include "app/CommonUtiles.h"
#include "app/GameGlobals.h"
#include "app/OverlayHost.h"
#include "app/Screens.h"
#include "app/Widgets.h"
#include "bridge/AdsManager.h"

using namespace engine;

namespace {

constexpr int kCloseTag = 1;

struct ShopButton {
    int tag;
    const char* picture;
    int x, y; // design position
    uint8_t pressedOpacity;
};

// In the menu's order: the two packages, the three extras, close.
constexpr ShopButton kButtons[] = {
    {2, "ShopScene/btn_buy_1.png", 162, 261, 100}, {3, "ShopScene/btn_buy_1.png", 161, 445, 100},
    {4, "ShopScene/btn_buy_2.png", 100, 658, 100}, {5, "ShopScene/btn_buy_2.png", 261, 658, 100},
    {6, "ShopScene/btn_buy_2.png", 421, 658, 100}, {kCloseTag, "ok.png", 260, 727, 150},
};

constexpr float kClosePulseDelay = 1;
// Above the menu, which is added at 1, so the message is drawn over the buttons.
constexpr int kMessageZ = 3;

} // namespace

ShopScene* ShopScene::create() {
    return createNode<ShopScene>();
}

ShopScene::~ShopScene() {
    // onExit has already cleared the registration when the shop leaves the screen; clearing again
    // here covers a shop destroyed any other way, so no pointer to a dead layer stays registered.
    bridge::clearPurchaseScreen(this);
}

bool ShopScene::init() {
    if (!Layer::init()) return false;
    setName("shop");
    Sprite* background = app::makeSprite("ShopScene/bg.jpg");
    CommonUtiles::setNormalScale(background);
    background->setPosition(winSize.width * 0.5f, winSize.height * 0.5f);
    addChild(background, 0);
    initMenu();
    return true;
}

void ShopScene::initMenu() {
    m_pMenu = Menu::create();
    m_pMenu->setPosition(0, 0);
    for (const ShopButton& b : kButtons) {
        MenuItemSprite* button = app::makeButton(b.picture, this, &ShopScene::backCallBack, b.pressedOpacity);
        button->setTag(b.tag);
        CommonUtiles::setNormalScale(button);
        button->setPosition(getX(b.x), getY(b.y));
        if (b.tag == kCloseTag) app::pulseForever(button, kClosePulseDelay);
        m_pMenu->addChild(button);
    }
    addChild(m_pMenu, 1);
}

void ShopScene::backCallBack(Ref* sender) {
    const int tag = static_cast<Node*>(sender)->getTag();
    if (tag == kCloseTag) {
        close();
        return;
    }
    // Stays true for a tag that matches no case, so such a press shows no message.
    bool sent = true;
    switch (tag) {
    case 2:
        sent = ShopRequests::sendBuySuperPackageMessageC2J();
        break;
    case 3:
        sent = ShopRequests::sendBuyBestPackageMessageC2J();
        break;
    case 4:
        sent = ShopRequests::sendBuyExtraDiamondMessageC2J();
        break;
    case 5:
        sent = ShopRequests::sendBuyExtraSupportMessageC2J();
        break;
    case 6:
        sent = ShopRequests::sendBuyExtraShieldMessageC2J();
        break;
    default:
        break;
    }
    // Without a Java shell no store answers: the press must not look dead. The note is read
    // once, so it stays a second before fading, in the middle of the shop.
    if (!sent) {
        app::MessageBoxStyle style;
        style.designY = 400;
        style.fontSize = 24;
        style.holdSeconds = 1;
        style.fadeSeconds = 1;
        showMessage(bridge::kPurchasesNeedShell, style);
    }
}

void ShopScene::onEnter() {
    Layer::onEnter();
    bridge::setPurchaseScreen(this);
}

void ShopScene::onExit() {
    bridge::clearPurchaseScreen(this);
    Layer::onExit();
}

void ShopScene::showPurchaseMessage(const bridge::Product& product) {
    showMessage(product.message, app::MessageBoxStyle{});
}

void ShopScene::showMessage(const std::string& text, const app::MessageBoxStyle& style) {
    // A second message in a row replaces the first one (and its fade).
    if (m_pMsgBox) m_pMsgBox->removeFromParentAndCleanup(true);
    // The callback hides whatever box m_pMsgBox holds when it runs, not the box it was made for.
    // That is why the earlier box must be removed with cleanup first: its fade, if left running,
    // would end by hiding the newer message.
    m_pMsgBox = app::showMessageBox(this, text, kMessageZ, style, [this] { hideMsg(); });
}

void ShopScene::hideMsg() {
    if (m_pMsgBox) m_pMsgBox->setVisible(false);
    m_pMenu->setEnabled(true);
}

void ShopScene::close() {
    app::closeOverlay(this, "shop");
}
