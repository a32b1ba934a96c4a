// The options overlay, drawn from the options table (app/Options.h): one row per option, each
// with its caption and its control (a switch, a range's - and + with its value, or an action's
// button), greyed out while its "depends on" test fails. The main menu's gear opens it, and the
// battle's pause panel (which stays paused under it). OK or the back key closes it and gives the
// host its input back. Two actions open pages of their own: the about page (the game's name and
// version, the libraries it uses and their licences, a page at a time) and the reset of the
// progress (two confirmations, then the game starts again as a fresh install).
#pragma once
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"

namespace engine {
class Label;
class Menu;
class MenuItemSprite;
} // namespace engine

class OptionsLayer : public engine::Layer {
public:
    static OptionsLayer* create();
    bool init() override;

    // The back key: a page open over the rows closes, else the overlay closes.
    void keyBackClicked() override;
    void keyMenuClicked() override {}

    // The rows' controls, for the bot and the tests: which is "minus", "plus", "switch" or
    // "action"; nullptr when the row has no such control.
    engine::MenuItemSprite* rowItem(const std::string& name, const std::string& which) const;
    // The value shown by a range row, e.g. "100 %"; "" for other rows.
    std::string rowValueText(const std::string& name) const;
    bool rowEnabled(const std::string& name) const;

    enum class Page { Rows, About, ConfirmReset, ConfirmResetAgain };
    Page page() const { return m_page; }
    // The about page: which page of the text shows, how many there are, and its text.
    int aboutPage() const { return m_iAboutPage; }
    int aboutPageCount() const { return static_cast<int>(m_aboutPages.size()); }
    std::string aboutText() const;
    engine::Menu* menu() const { return m_pMenu; }
    engine::Menu* pageMenu() const { return m_pPageMenu; }

    // Closes the overlay: the host takes its input back, the overlay leaves it.
    void close();

    // The about text split into pages of at most `linesPerPage` lines, a library's block never
    // split unless it is longer than a page.
    static std::vector<std::string> paginate(const std::string& text, int linesPerPage);

private:
    struct RowNodes {
        std::string name;
        engine::Label* caption = nullptr;
        engine::Label* value = nullptr;
        engine::MenuItemSprite* minus = nullptr;
        engine::MenuItemSprite* plus = nullptr;
        engine::MenuItemSprite* toggle = nullptr;
        engine::MenuItemSprite* action = nullptr;
    };

    void initRows();
    // Every row's value, picture and greying from the table and the game's values.
    void refreshRows();
    void onStepRow(const std::string& name, int direction);
    void onToggleRow(const std::string& name);
    void onAction(const std::string& name);

    // The page over the rows (the rows' menu disabled under it), or back to the rows.
    void showPage(Page page);
    void buildAboutPage();
    void buildConfirmPage(Page page);
    void onResetConfirmed();

    engine::Node* m_pRows = nullptr;     // the rows' panel, captions and menu
    engine::Menu* m_pMenu = nullptr;     // the rows' controls and OK
    engine::Node* m_pPage = nullptr;     // the page open over the rows, or nullptr
    engine::Menu* m_pPageMenu = nullptr; // its buttons
    engine::Label* m_pAboutLabel = nullptr;
    std::vector<RowNodes> m_rows;
    std::vector<std::string> m_aboutPages;
    int m_iAboutPage = 0;
    Page m_page = Page::Rows;
};
