/*
 * Builds the sprites, buttons and fading message boxes that screens share. Pictures go through
 * makeSprite, which prefers a loaded sheet frame to an image file, and sizes follow the global
 * screen scales, so those must be set beforehand. showMessageBox puts a label from addMessageLabel
 * on a picture and lets actions time the fade; explainLocked adds a shake and uses tags to keep
 * repeated taps from piling up.
 */
#include "app/Widgets.h"

#include "app/CommonUtiles.h"
#include "app/GameGlobals.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/assets/Texture2D.h"
#include "engine/scene/Label.h"

using namespace engine;

namespace app {

Sprite* makeSprite(const std::string& name) {
    if (SpriteFrameCache::getInstance().spriteFrameByName(name)) return Sprite::createWithSpriteFrameName(name);
    return Sprite::create(name);
}

void setSpriteImage(Sprite* sprite, const std::string& name) {
    if (!sprite) return;
    if (SpriteFrame* frame = SpriteFrameCache::getInstance().spriteFrameByName(name)) {
        sprite->setDisplayFrame(frame);
        return;
    }
    if (Texture2D* texture = TextureCache::getInstance().addImage(name)) {
        sprite->setTexture(texture);
        // The rect is reset to the whole texture, since one left over from a sheet frame would
        // show just a part of the new image.
        sprite->setTextureRect(Rect(Vec2(), texture->getContentSize()));
    }
}

MenuItemSprite* makeButton(const std::string& picture, MenuCallback callback, uint8_t pressedOpacity) {
    Sprite* pressed = makeSprite(picture);
    pressed->setOpacity(pressedOpacity);
    return MenuItemSprite::create(makeSprite(picture), pressed, std::move(callback));
}

void setButtonPicture(MenuItemSprite* button, const std::string& picture, uint8_t pressedOpacity) {
    button->setNormalImage(makeSprite(picture));
    Sprite* pressed = makeSprite(picture);
    pressed->setOpacity(pressedOpacity);
    button->setSelectedImage(pressed);
}

void pulseForever(Node* node, float delay) {
    // ScaleBy multiplies the current scale, and 1.1 x 0.9090909 is about 1, so a node at 0.8 grows
    // to 0.88 and returns to 0.8 without drifting. Change both factors together.
    node->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(delay), ScaleBy::create(0.3f, 1.1f), ScaleBy::create(0.3f, 0.9090909f))));
}

Label* addMessageLabel(Sprite* box, const std::string& text, float fontSize) {
    const float adjust = fScaleN * fScaleRetina;
    // With an adjust scale of 2 and a screen 640 wide, the label is 160 units wide, which the
    // box's scale turns into 320 points, half the screen. A scale of 0 falls back to 1 instead of
    // dividing by zero.
    const float unit = adjust > 0 ? 1 / adjust : 1;
    Label* label = Label::create(text, "arial", fontSize,
                                 Size(winSize.width * 0.5f * unit, winSize.height * 0.1f * unit),
                                 TextHAlignment::Center, TextVAlignment::Center);
    label->setColor(Color3B{255, 255, 255});
    const Size size = box->getContentSize();
    label->setPosition(size.width * 0.5f, size.height * 0.5f);
    box->addChild(label);
    return label;
}

Sprite* showMessageBox(Node* parent, const std::string& text, int z, const MessageBoxStyle& style,
                       std::function<void()> whenFaded) {
    Sprite* box = makeSprite("msg.png");
    CommonUtiles::setAdjustScale(box);
    // Multiplies the scale setAdjustScale has just set, so it has to come after that call.
    box->setScaleX(box->getScaleX() * style.boxScale);
    box->setScaleY(box->getScaleY() * style.boxScale);
    box->setPosition(winSize.width * 0.5f, getY(style.designY));
    parent->addChild(box, z);

    Label* label = addMessageLabel(box, text, style.fontSize);
    label->setScale(style.labelScale);

    // Label and box run separate actions with the same hold and fade times; change them together
    // or the text and its picture vanish at different moments.
    label->runAction(Sequence::create(DelayTime::create(style.holdSeconds), FadeOut::create(style.fadeSeconds)));
    // The sequence below takes a third action either way, so a zero delay fills the place when
    // there is no callback.
    FiniteTimeAction* done = whenFaded ? static_cast<FiniteTimeAction*>(CallFunc::create(std::move(whenFaded)))
                                       : static_cast<FiniteTimeAction*>(DelayTime::create(0));
    box->runAction(
        Sequence::create(DelayTime::create(style.holdSeconds), FadeOut::create(style.fadeSeconds), done));
    return box;
}

void explainLocked(Node* button, Node* parent, const std::string& reason, int designY, int z) {
    if (!button->getActionByTag(kLockedShakeTag)) {
        // Six moves of 0.05 s that add up to nothing, then the resting place exactly.
        const Vec2 rest = button->getPosition();
        // With fScaleN at 1 the offsets from rest run 8, -8, 8, -8, 8, 0. The closing Place
        // removes any rounding error, so repeated shakes cannot shift the button.
        const Vec2 d(8 * fScaleN, 0);
        Action* shake = Sequence::create(MoveBy::create(0.05f, d), MoveBy::create(0.05f, d * -2),
                                         MoveBy::create(0.05f, d * 2), MoveBy::create(0.05f, d * -2),
                                         MoveBy::create(0.05f, d * 2), MoveBy::create(0.05f, -d), Place::create(rest));
        shake->setTag(kLockedShakeTag);
        button->runAction(shake);
    }
    // A faded box stays in its parent, so without this removal each tap would leave another one
    // behind. It must precede showMessageBox, whose new box gets the same tag.
    parent->removeChildByTag(kLockedMessageTag);
    MessageBoxStyle style;
    style.designY = designY;
    style.holdSeconds = 1;
    style.fadeSeconds = 1;
    Sprite* box = showMessageBox(parent, reason, z, style);
    box->setTag(kLockedMessageTag);
}

} // namespace app
