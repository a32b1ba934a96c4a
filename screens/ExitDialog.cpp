/*
 * Puts up a question with two buttons over a host node and takes it down again. The buttons only
 * run the callbacks they were given, so the host's back callback has to call closeExitDialog
 * itself, or the director stays paused. The tag is the one link between opening and closing.
 */
#include "screens/ExitDialog.h"

#include "app/CommonUtiles.h"
#include "app/GameGlobals.h"
#include "app/Screens.h"
#include "app/Widgets.h"
#include "engine/core/Director.h"

using namespace engine;

namespace screens {

Sprite* openExitDialog(Node* host, MenuCallback onBack, MenuCallback onExit) {
    Sprite* dialog = app::makeSprite("exit_bg.png");
    CommonUtiles::setNormalScale(dialog);
    dialog->setPosition(winSize.width * 0.5f, winSize.height * 0.5f);
    host->addChild(dialog, 60, kExitDialogTag);
    // Places as fractions of the dialog's content size.
    const Size size = dialog->getContentSize();
    Sprite* question = app::makeSprite("exit_game.png");
    question->setPosition(size.width * 0.5f, size.height * 0.53125f);
    dialog->addChild(question);
    MenuItemSprite* back = app::makeButton("back.png", std::move(onBack));
    back->setPosition(size.width * 0.3653f, size.height * 0.46875f);
    MenuItemSprite* exit = app::makeButton("exit_ok.png", std::move(onExit));
    exit->setPosition(size.width * 0.6346f, size.height * 0.46875f);
    Menu* menu = Menu::create({back, exit});
    menu->setFocusedItem(back); // a keyboard or gamepad starts on staying
    menu->setPosition(0, 0);
    dialog->addChild(menu);
    Director::getInstance()->pause();
    return dialog;
}

// Finds the dialog by its tag, so it must be called on the same host that openExitDialog was
// given, while the dialog is still its child.
void closeExitDialog(Node* host) {
    app::removeAtEndOfStep(host->getChildByTag(kExitDialogTag));
    Director::getInstance()->resume();
}

} // namespace screens
