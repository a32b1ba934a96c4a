// The level map's boss practice list: one plate per level, two columns of six, on a panel over
// the dimmed map. A plate of a level won shows its boss's name and starts the practice of that
// boss fight alone (app/Practice.h); the plates of the other levels are dim and take no tap. The
// close button hands the map back.
#pragma once
#include <array>
#include <functional>

#include "engine/base/Ref.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

class BossPracticeLayer : public engine::Layer {
public:
    static constexpr int kLevels = 12;

    // `onClose` runs when the close button took the list away (the map's buttons come back).
    static BossPracticeLayer* create(std::function<void()> onClose);
    bool init() override;

    // A plate's button (level index 0..11): starts the boss practice of that level.
    void onPlate(engine::Ref* sender);
    void onClose(engine::Ref* sender);

    // --- read by tests and the bot ---
    engine::MenuItemSprite* plate(int index) const { return m_pPlates[static_cast<size_t>(index)]; }
    engine::MenuItemSprite* closeItem() const { return m_pCloseItem; }
    engine::Menu* menu() const { return m_pMenu; }

private:
    std::function<void()> m_onClose;
    engine::Menu* m_pMenu = nullptr;
    engine::MenuItemSprite* m_pCloseItem = nullptr;
    std::array<engine::MenuItemSprite*, kLevels> m_pPlates{};
};
