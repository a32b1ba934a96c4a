// The pilot of the options overlay: it looks at each part once and leaves everything as it
// found it. It steps the steering sensitivity one step and back, opens the about page and
// turns its pages to the end, goes back and closes the overlay with OK. It never touches the
// reset of the progress.
#include "bot/Bot.h"
#include "bot/Find.h"
#include "bot/Pilots.h"
#include "engine/scene/Menu.h"
#include "screens/OptionsLayer.h"

using namespace engine;

namespace bot {
namespace {

class OptionsPilot : public PatientPilot {
public:
    OptionsPilot() : PatientPilot(45, 30) {}
    void act(Node* screen, Bot& bot, int) override {
        auto* options = dynamic_cast<OptionsLayer*>(screen);
        if (!options) return;
        Fingers& fingers = bot.fingers();
        if (options->page() == OptionsLayer::Page::About) {
            if (options->aboutPage() + 1 < options->aboutPageCount())
                fingers.tapItem(findItem(options->pageMenu(), "OptionsLayer/next.png"));
            else
                fingers.tapItem(findItem(options->pageMenu(), "back.png"));
            m_bAboutSeen = true;
            return;
        }
        if (options->page() != OptionsLayer::Page::Rows) { // a confirmation it did not ask for
            fingers.tapItem(findItem(options->pageMenu(), "OptionsLayer/no.png"));
            return;
        }
        switch (m_iStep) {
        case 0: // one step of the steering sensitivity, up where it can go up...
            m_bUp = options->rowItem("SteeringSensitivity", "plus")->isEnabled();
            fingers.tapItem(options->rowItem("SteeringSensitivity", m_bUp ? "plus" : "minus"));
            break;
        case 1: // ... and back
            fingers.tapItem(options->rowItem("SteeringSensitivity", m_bUp ? "minus" : "plus"));
            break;
        case 2:
            if (!m_bAboutSeen) {
                fingers.tapItem(options->rowItem("about", "action"));
                return; // this step again once the about page is closed
            }
            [[fallthrough]];
        default:
            fingers.tapItem(findItem(options->menu(), "ok.png"));
            return;
        }
        ++m_iStep;
    }

private:
    int m_iStep = 0;
    bool m_bUp = true;        // the step taken first went up
    bool m_bAboutSeen = false;
};

} // namespace

std::unique_ptr<Pilot> makeOptionsPilot() {
    return std::make_unique<OptionsPilot>();
}

} // namespace bot
