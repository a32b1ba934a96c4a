// The battle's screen layout: where the HUD, the screen-filling overlays and the bars sit and
// how they are scaled, set at the start and again whenever the view changes size; and how the
// rest of the battlefield follows such a change without the battle losing its state.
#include <cmath>

#include "battle/BattleEffects.h"
#include "battle/BattleEnv.h"
#include "battle/BossBattleScene.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"

using namespace engine;

namespace {

constexpr int kScoreDigits = 700;
constexpr int kSupportOfferTag = 1000, kContinueOfferTag = 1100, kShieldOfferTag = 1200;

void placeCentred(Node* node) {
    if (!node) return;
    CommonUtiles::setNormalScale(node);
    node->setPosition(winSize.width * 0.5f, winSize.height * 0.5f);
}

// A group that holds screen points: a node, layer, menu or batch, or a sprite without a picture,
// unscaled and unturned (the aircraft's group, an enemy holding its body sprite, the HUD's menu).
// Pictures and texts hold their children in their own content space.
bool holdsScreenPoints(Node* node) {
    if (auto* sprite = dynamic_cast<Sprite*>(node); sprite && sprite->getTexture()) return false;
    if (dynamic_cast<Label*>(node) || dynamic_cast<MenuItem*>(node)) return false;
    return node->getScaleX() == 1 && node->getScaleY() == 1 && node->getRotation() == 0;
}

// Everything placed in screen points under `parent` follows the new screen: positions stretch
// with it (as getX and getY place them at the start), uniform scales change by the change of the
// uniform scale, stretched ones by the change of each axis, and the groups that hold screen
// points are walked into.
void followScreen(Node* parent, Vec2 stretch, float uniform) {
    for (Node* child : parent->getChildren()) {
        const Vec2 p = child->getPosition();
        child->setPosition(p.x * stretch.x, p.y * stretch.y);
        if (holdsScreenPoints(child)) {
            followScreen(child, stretch, uniform);
            continue;
        }
        const float sx = child->getScaleX(), sy = child->getScaleY();
        if (std::fabs(sx - sy) <= 1e-4f * std::fmax(std::fabs(sx), std::fabs(sy))) {
            child->setScaleX(sx * uniform);
            child->setScaleY(sy * uniform);
        } else {
            child->setScaleX(sx * stretch.x);
            child->setScaleY(sy * stretch.y);
        }
    }
}

} // namespace

void BossBattleScene::layoutHud() {
    const float W = winSize.width, H = winSize.height;
    for (NodeList* stretched : {&m_arrBackground, &m_arrHazeFar, &m_arrHazeNear})
        for (auto& node : *stretched)
            CommonUtiles::setNormalScale(node.get());
    for (Sprite* overlay : {m_pBlackAlpha, m_pRedFlash, m_pGameOverRed, m_pBlackFlash, m_pPausePanel})
        placeCentred(overlay);
    for (int tag : {kSupportOfferTag, kContinueOfferTag, kShieldOfferTag})
        placeCentred(offerPanel(tag));

    // The top bar with the score and the diamonds, the spare lives, the stock numbers.
    CommonUtiles::setAdjustScale(m_pTopPad);
    m_pTopPad->setPosition(getX(260), getY(40));
    removeTagRange(kScoreDigits, kScoreDigits + 98);
    DrawNum(g_iScore, Vec2(getX(75), getY(37)), true, 50, kScoreDigits, 1);
    onRedrawAllItems();

    // The pause button and the two stock buttons: round, so a uniform scale.
    CommonUtiles::setAdjustScale(m_pPauseItem);
    m_pPauseItem->setPosition(W * 0.94f, H * 0.96f);
    CommonUtiles::setAdjustScale(m_pSupportItem);
    m_pSupportItem->setPosition(getX(0), getY(755));
    CommonUtiles::setAdjustScale(m_pShieldItem);
    m_pShieldItem->setPosition(getX(520), getY(755));

    if (m_pMsgBox) {
        CommonUtiles::setAdjustScale(m_pMsgBox);
        m_pMsgBox->setPosition(W * 0.5f, getY(690));
    }
    CommonUtiles::setAdjustScale(m_pTutorial1Arrow);
    m_pTutorial1Arrow->setPosition(getX(520), getY(755));
    CommonUtiles::setAdjustScale(m_pTutorial2Arrow);
    m_pTutorial2Arrow->setPosition(getX(0), getY(755));
    CommonUtiles::setAdjustScale(m_pWarningSprite);
    m_pWarningSprite->setPosition(W * 0.5f, H * 0.6f);
    for (Sprite* bar : {m_pBossHPFrame, m_pBossHPFrame2}) {
        battle::fx::stopJolt(bar); // a jolt would put it back where the old screen had it
        CommonUtiles::setNormalScale(bar);
        bar->setPosition(getX(260), getY(60));
    }
    CommonUtiles::setNormalScale(m_pBestStateFrame);
    m_pBestStateFrame->setPosition(getX(260), getY(708));
}

void BossBattleScene::layoutForView(Size oldSize) {
    if (oldSize.width > 0 && oldSize.height > 0) {
        const Vec2 stretch(winSize.width / oldSize.width, winSize.height / oldSize.height);
        const float oldUniform = std::fmin(oldSize.width / 520.0f, oldSize.height / 800.0f);
        followScreen(this, stretch, oldUniform > 0 ? fScaleN / oldUniform : 1);
    }
    layoutHud();
}
