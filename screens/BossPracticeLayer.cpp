/*
 * Builds the list of boss fights on a panel and turns a press on a plate into a practice battle.
 * The menu is a child of the panel, so plates and close button are placed in fractions of the
 * panel's content size, not of the screen. Each plate carries its level as its tag, and onPlate
 * reads the level back from there. Both ways out disable the menu before leaving, so no second
 * press gets through.
 */
#include "screens/BossPracticeLayer.h"

#include "app/CommonUtiles.h"
#include "app/GameGlobals.h"
#include "app/Practice.h"
#include "app/Screens.h"
#include "app/Widgets.h"
#include "engine/base/StringFormat.h"

using namespace engine;

namespace {

// The plates' grid, in fractions of the panel (x from its left, y from its bottom): two columns,
// six rows from the top, level 1 top left, then across.
constexpr float kColumnX[2] = {0.27f, 0.73f};
constexpr float kFirstRowY = 0.735f, kRowStep = 0.128f;
const Vec2 kCloseAt(0.915f, 0.94f);
constexpr float kNameScale = 0.78f; // the boss's name inside its plate's lower half
constexpr int kLockedOpacity = 90;

} // namespace

BossPracticeLayer* BossPracticeLayer::create(std::function<void()> onClose) {
    BossPracticeLayer* layer = createNode<BossPracticeLayer>();
    layer->m_onClose = std::move(onClose);
    return layer;
}

bool BossPracticeLayer::init() {
    if (!Layer::init()) return false;
    const float W = winSize.width, H = winSize.height;

    Sprite* shade = app::makeSprite("black_alpha.png");
    CommonUtiles::setNormalScale(shade);
    shade->setPosition(W * 0.5f, H * 0.5f);
    addChild(shade, 0);

    Sprite* panel = app::makeSprite("SelectLevelScene/boss_list.png");
    CommonUtiles::setNormalScale(panel);
    panel->setPosition(W * 0.5f, H * 0.5f);
    addChild(panel, 1);
    const Size size = panel->getContentSize();

    m_pMenu = Menu::create();
    m_pMenu->setPosition(0, 0);
    for (int i = 0; i < kLevels; ++i) {
        const int level = i + 1;
        MenuItemSprite* item = app::makeButton(format("SelectLevelScene/boss_row%d.png", level), this,
                                               &BossPracticeLayer::onPlate);
        item->setTag(level);
        const int row = i / 2, column = i % 2;
        // Level 4 has i = 3, so row 1 and column 1: 0.73 of the panel's width and 0.735 - 0.128 =
        // 0.607 of its height.
        item->setPosition(kColumnX[column] * size.width, (kFirstRowY - kRowStep * static_cast<float>(row)) * size.height);
        m_pMenu->addChild(item);
        m_pPlates[static_cast<size_t>(i)] = item;
        if (!app::isLevelWon(level)) {
            item->setEnabled(false);
            if (Node* picture = item->getNormalImage()) picture->setOpacity(kLockedOpacity);
            continue;
        }
        // Name pictures count from 0 but plate pictures from 1: level 1 pairs boss_row1.png with
        // bossname0.png.
        Sprite* name = app::makeSprite(format("bossname%d.png", i));
        const Size plate = item->getContentSize();
        name->setScale(kNameScale);
        name->setPosition(plate.width * 0.5f, plate.height * 0.3f);
        item->addChild(name, 1);
    }
    m_pCloseItem = app::makeButton("need_close.png", this, &BossPracticeLayer::onClose);
    m_pCloseItem->setPosition(kCloseAt.x * size.width, kCloseAt.y * size.height);
    m_pMenu->addChild(m_pCloseItem);
    panel->addChild(m_pMenu, 1);
    // A keyboard or gamepad starts on the first boss that can be fought, else on the close button.
    m_pMenu->setFocusedItem(m_pCloseItem);
    for (MenuItemSprite* item : m_pPlates)
        if (item->isEnabled()) {
            m_pMenu->setFocusedItem(item);
            break;
        }
    return true;
}

// Relies on the sender being a plate whose tag is its level. When beginPractice refuses, the menu
// stays enabled and the list stays open for another choice.
void BossPracticeLayer::onPlate(Ref* sender) {
    const int level = static_cast<Node*>(sender)->getTag();
    if (!app::beginPractice(level, app::kBossPractice)) return;
    m_pMenu->setEnabled(false);
    app::goToScreen("battle");
}

void BossPracticeLayer::onClose(Ref*) {
    m_pMenu->setEnabled(false);
    // Held in a local, the callback no longer depends on this layer's member while it runs after
    // the removal request.
    std::function<void()> onClose = std::move(m_onClose);
    app::removeAtEndOfStep(this);
    if (onClose) onClose();
}
