// The pieces every screen repeats: sprites by name, buttons of two sprites of one picture (the
// pressed one dimmed), the endless pulse of an inviting button, and message boxes that fade out.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"

namespace engine {
class Label;
}

namespace app {

// A sprite of the named frame of the loaded sheets, or else of the image file of that name;
// an empty sprite when neither exists (a missing asset never breaks a screen).
engine::Sprite* makeSprite(const std::string& name);
// Shows on an existing sprite what makeSprite(name) would show (its size becomes the image's);
// nothing changes when neither exists.
void setSpriteImage(engine::Sprite* sprite, const std::string& name);

// A button: normal image `picture`, selected image a second sprite of it at `pressedOpacity`.
engine::MenuItemSprite* makeButton(const std::string& picture, engine::MenuCallback callback,
                                   uint8_t pressedOpacity = 150);
template <class T>
engine::MenuItemSprite* makeButton(const std::string& picture, T* target, void (T::*method)(engine::Ref*),
                                   uint8_t pressedOpacity = 150) {
    return makeButton(picture, [target, method](engine::Ref* sender) { (target->*method)(sender); },
                      pressedOpacity);
}
// Puts both images of `button` to `picture` (the pressed one at `pressedOpacity`).
void setButtonPicture(engine::MenuItemSprite* button, const std::string& picture, uint8_t pressedOpacity = 150);

// Forever: wait `delay` seconds, scale by 1.1 over 0.3 s, scale by 0.9090909 over 0.3 s.
void pulseForever(engine::Node* node, float delay);

// The white label of a message box, centred on `box` (an adjust-scaled "msg.png"): font
// "arial" at `fontSize`, text centred both ways in a box of W*0.5 x H*0.1 of the design screen.
// The label takes the picture's scale, so its box is divided by the adjust scale: a text wraps
// as on the design screen on any screen (a box of W*0.5 points in the picture's units would be
// narrower than its text on narrow screens).
engine::Label* addMessageLabel(engine::Sprite* box, const std::string& text, float fontSize);

// A message box: "msg.png" at design height `designY`, centred horizontally, adjust scale times
// `boxScale`, z `z`, with its label (addMessageLabel, node scale `labelScale`). Label and box
// wait `holdSeconds`, then fade out over `fadeSeconds`; `whenFaded` runs after the box has faded
// (the faded box stays in its parent).
struct MessageBoxStyle {
    int designY = 690;
    float boxScale = 1;
    float fontSize = 30;
    float labelScale = 1;
    float holdSeconds = 0;
    float fadeSeconds = 1.5f;
};
engine::Sprite* showMessageBox(engine::Node* parent, const std::string& text, int z, const MessageBoxStyle& style,
                               std::function<void()> whenFaded = {});

// A locked button's answer to a tap: `button` shakes sideways for 0.3 s and comes to rest where
// it was (a tap during a shake does not start another), and `reason` (the condition that
// unlocks it) shows in a message box on `parent` at design height `designY`, z `z`, that holds
// 1 s and fades out over 1 s, in place of the last such box on `parent`.
void explainLocked(engine::Node* button, engine::Node* parent, const std::string& reason, int designY, int z);
constexpr int kLockedShakeTag = 4101;   // the shake action on the button
constexpr int kLockedMessageTag = 4102; // the message box on the parent

} // namespace app
