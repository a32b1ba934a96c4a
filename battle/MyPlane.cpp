// The aircraft group: the aircraft sprite at the home point and the wingman ring around it.
#include "battle/MyPlane.h"

#include <cmath>

#include "battle/BattleEffects.h"
#include "battle/BattleEnv.h"
#include "engine/actions/Animate.h"
#include "engine/actions/IntervalActions.h"
#include "engine/assets/Animation.h"
#include "engine/base/StringFormat.h"

using namespace engine;

MainPlane* MainPlane::create() {
    return createNode<MainPlane>();
}

bool MainPlane::init() {
    m_iType = g_iPlayerType;
    // Frame names count from 0 while types count from 1: type 1 shows plane0_2.png.
    m_pSprite = Sprite::createWithSpriteFrameName(format("plane%d_2.png", m_iType - 1));
    CommonUtiles::setAdjustScale(m_pSprite);
    addChild(m_pSprite);
    // The guns fire 40 design units above the aircraft's centre (the launchers from the centre).
    const Size size = m_pSprite->getContentSize();
    // The flash is a child of the scaled sprite, so the offset is divided by the scale set above.
    // At height 1600 and scale 2, 40 * 1600 / 800 / 2 gives 40 local units.
    const float up = m_pSprite->getScaleY() > 0 ? 40 * winSize.height / 800 / m_pSprite->getScaleY() : 40;
    m_pMuzzleFlash = battle::fx::makeMuzzleFlash(m_pSprite, "muzzle_flash.png", Vec2(size.width / 2, size.height / 2 + up), 1.8f);
    m_pLaunchFlash = battle::fx::makeMuzzleFlash(m_pSprite, "muzzle_launch.png", Vec2(size.width / 2, size.height / 2), 1);
    return true;
}

ChildPlane* ChildPlane::initChild(int type, int planeClass, Vec2 point) {
    ChildPlane* child = createNode<ChildPlane>();
    child->m_iType = type;
    child->m_iLevel = planeClass;
    child->m_iClass = planeClass;
    child->m_strClass = format("class %d", planeClass);
    child->m_pSprite = Sprite::createWithSpriteFrameName(format("plane%d_child_0.png", type - 1));
    CommonUtiles::setAdjustScale(child->m_pSprite);
    // The slot offset goes to the sprite; the wingman's own node is not moved.
    child->m_pSprite->setPosition(point);
    child->addChild(child->m_pSprite);
    const Size size = child->m_pSprite->getContentSize();
    const float scale = child->m_pSprite->getScaleY();
    const float up = scale > 0 ? getX(20) / scale : 20;
    child->m_pMuzzleFlash =
        battle::fx::makeMuzzleFlash(child->m_pSprite, "muzzle_flash.png", Vec2(size.width / 2, size.height / 2 + up), 1.1f);
    if (Animation* flap =
            AnimationCache::getInstance().animationByName(format("ChildPlane%d Animation", type)))
        child->m_pSprite->runAction(RepeatForever::create(Animate::create(flap)));
    return child;
}

MyPlane* MyPlane::create() {
    return createNode<MyPlane>();
}

Vec2 MyPlane::slotPosition(int slot, Vec2 home) {
    const float radius = slot < 2 ? 0.6f * getX(80) : getX(80);
    // Adding the sine to x and the cosine to y makes 0 degrees point up and angles run clockwise.
    // Slot 0, at 300 degrees on the smaller radius, lies up and to the left: with getX(80) equal
    // to 80, about (-41.6, 24) from home.
    const float radians = kSlotAngles[static_cast<size_t>(slot)] * 0.017453292f;
    return home + Vec2(radius * std::sin(radians), radius * std::cos(radians));
}

int MyPlane::wingmanType(int planeType, int slot) {
    // Integer division pairs the slots for aircraft 4: 0 and 1 give type 1, 2 and 3 type 2, 4 and
    // 5 type 3.
    return planeType == 4 ? slot / 2 + 1 : planeType;
}

bool MyPlane::init() {
    if (!Layer::init()) return false;
    m_ptHome = Vec2(winSize.width * 0.5f, -0.2f * winSize.height);
    m_pMainPlane = MainPlane::create();
    m_pMainPlane->m_pSprite->setPosition(m_ptHome);
    addChild(m_pMainPlane);
    for (int i = 0; i < kSlotCount; ++i) {
        // A skipped slot stays nullptr in m_pChildPlanes, so users of the array must test each
        // entry.
        if (!g_bChildPlayer[i] && !bSelectPlaneScene) continue;
        ChildPlane* child = ChildPlane::initChild(wingmanType(g_iPlayerType, i), g_iChildPlayerLevel[i],
                                                  slotPosition(i, m_ptHome));
        // Even slots have angles of 300, 250 and 210 degrees, all left of the aircraft, so their
        // sprites are mirrored.
        if (i % 2 == 0) child->m_pSprite->setFlipX(true);
        addChild(child, -1);
        m_pChildPlanes[static_cast<size_t>(i)] = child;
    }
    return true;
}

Vec2 MyPlane::planeWorldPosition() const {
    // Adding the two positions is right only while the group is neither scaled nor rotated.
    return getPosition() + m_pMainPlane->m_pSprite->getPosition();
}
