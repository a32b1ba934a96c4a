// The Replays screen ("replays"): the recorded battles of the data folder's replays/ (newest
// first, bot/ReplayFolder.h), five to a page, each row with its level, aircraft, mode, date,
// result and score; a tap on a row watches that battle in the game's window (bot/InGamePlayback.h)
// and, when the player leaves the playback, comes back here with the player's game as it was.
// BACK and the back key go to the main menu. It lives beside the replays it shows rather than
// in screens/, which is below the bot and its recordings.
#pragma once
#include <string>
#include <vector>

#include "bot/ReplayFolder.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"

namespace engine {
class Label;
}

namespace bot {

class ReplaysScene : public engine::Layer {
public:
    static constexpr int kRowsPerPage = 5;

    // A scene (named "replays") holding a new Replays screen.
    static engine::Scene* scene();
    static ReplaysScene* create();
    bool init() override;
    // The list is read again as the screen comes on: a battle that led here finished its
    // recording when it left.
    void onEnter() override;
    void keyBackClicked() override;

    // The recordings listed, newest first, and the page shown (from 0).
    const std::vector<ReplayEntry>& entries() const { return m_entries; }
    int page() const { return m_iPage; }
    int pageCount() const;
    void showPage(int page);
    // The row buttons of the page shown, top to bottom.
    const std::vector<engine::MenuItemSprite*>& rows() const { return m_arrRows; }
    // Watches entry `index` of the list; a recording that cannot be played says why.
    void onWatch(size_t index);
    void onBack(engine::Ref* sender);

    // What a row says: "LEVEL 7 · PLANE 3" (with the mode when not a campaign battle) and
    // "2027-01-03 14:05 · WON · SCORE 12340".
    static std::string rowTitle(const ReplayEntry& entry);
    static std::string rowDetails(const ReplayEntry& entry);

private:
    void listRecordings();

    std::vector<ReplayEntry> m_entries;
    int m_iPage = 0;
    engine::Menu* m_pMenu = nullptr;
    std::vector<engine::MenuItemSprite*> m_arrRows;
    engine::MenuItemSprite* m_pPrev = nullptr;
    engine::MenuItemSprite* m_pNext = nullptr;
    engine::Label* m_pPageLabel = nullptr;
    engine::Label* m_pEmptyLabel = nullptr;
};

// Puts the Replays screen into the screen registry (app/Screens.h); every host calls it with
// battle::registerScreens() and screens::registerScreens().
void registerScreens();

} // namespace bot
