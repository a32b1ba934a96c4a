// The one-time name and face entry, shown instead of the ranking screens until a name has been
// set: nine faces to pick from, a text field for the name (the keyboard shows when it is
// touched), a button that makes up a name, and OK, which stores both for good.
//
// The name is kept as one line of valid UTF-8 (the text field lets no control character or
// broken byte in); OK refuses a name that is empty or only spaces, and trims the spaces around
// it. There is no length limit: the field and every label showing the name cut it to their width.
#pragma once
#include <string>

#include "engine/scene/Scene.h"

namespace engine {
class MenuItemSprite;
class Sprite;
class TextField;
} // namespace engine

class SetRankNameScene : public engine::Layer {
public:
    static constexpr int kFaces = 9;
    static constexpr int kOkTag = 10, kMakeNameTag = 11, kFirstFaceTag = 100, kTextFieldTag = 100;

    // A scene (named "name") holding a new name entry.
    static engine::Scene* scene();
    static SetRankNameScene* create();
    ~SetRankNameScene() override;
    bool init() override;
    void initBackground();

    // The buttons, by tag: 10 OK, 11 make a name, 100..108 faces 1..9.
    void backCallback(engine::Ref* sender);
    // A touch on the text field asks for the keyboard; one outside the field and the faces (the
    // big one and the grid of buttons, gaps included) puts it away.
    void onTouchesBegan(const engine::TouchList& touches) override;
    // The text-input method's notices (logged): showing puts the remembered text in the field,
    // hiding remembers what the field holds.
    void keyboardWillShow();
    void keyboardWillHide();

    void onEnter() override;
    void onExit() override;

    engine::TextField* textField() const { return m_pTextField; }
    engine::MenuItemSprite* button(int tag) const;

private:
    void selectFace(int face);
    bool isOnFaces(engine::Vec2 at) const; // in the layer's space
    // Cross-fades to the named screen (or goes there as an unbuilt screen would).
    void leaveFor(const char* screen);

    engine::MenuItemSprite* m_pFaceButtons[kFaces] = {}; // children of the menu
    engine::MenuItemSprite* m_pOk = nullptr;
    engine::MenuItemSprite* m_pMakeName = nullptr;
    engine::Sprite* m_pBigFace = nullptr;    // child
    engine::Sprite* m_pSelectFrame = nullptr; // child, over the chosen face button
    engine::TextField* m_pTextField = nullptr; // child, tag 100
    std::string m_strRemembered; // the field's text while the keyboard is away
    bool m_bLeaving = false;     // OK was taken: a second press during the fade does nothing
};
