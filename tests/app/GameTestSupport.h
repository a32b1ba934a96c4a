// Shared set-up of the game-shell tests: a fresh Director, null audio that records its calls,
// a captured log, no asset folders, the shared settings store opened on a temporary data
// folder (optionally holding a given settings.json first), and stand-ins for screens and for
// the host of an overlay.
#pragma once
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/GameApplication.h"
#include "app/GameState.h"
#include "app/OverlayHost.h"
#include "engine/assets/FileUtils.h"
#include "engine/audio/null/NullAudio.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/Menu.h"
#include "engine/storage/SettingsStore.h"
#include "tests/StandInScreen.h"
#include "tests/TestSupport.h"

namespace gametest {

// A stand-in host of overlays: a layer with a menu of its own that records what it was handed
// back and enables its menu again, as a real host does.
class StandInHost : public engine::Layer, public app::OverlayHost {
public:
    bool init() override {
        if (!engine::Layer::init()) return false;
        menu = engine::Menu::create();
        addChild(menu);
        return true;
    }
    void onOverlayClosed(const std::string& name) override {
        closed.push_back(name);
        menu->setEnabled(true);
    }
    engine::Menu* menu = nullptr;
    std::vector<std::string> closed;
};

class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance()->reset();
        engine::Director::getInstance()->setViewSize({520, 800}, {520, 800});
        app::setScreenMetrics({520, 800}, {520, 800});
        engine::Audio::install(std::make_unique<engine::NullAudio>());
        engine::FileUtils::getInstance().setSearchPaths({});
        engine::FileUtils::getInstance().setWritablePath(m_dir);
        m_previousSink = engine::setLogSink([this](const std::string& line) { m_log.push_back(line); });
        openStore();
        app::forgetLoadedGameState();
    }

    void TearDown() override {
        m_standIns.clear();
        engine::Director::getInstance()->reset();
        engine::SettingsStore::shared().waitForWrites();
        engine::setLogSink(m_previousSink);
    }

    // A stand-in for a screen of another layer until the test ends: an empty scene of that name.
    void standIn(const std::string& name) {
        m_standIns.push_back(std::make_unique<testsupport::StandInScreen>(name));
    }

    // Writes settings.json and opens the shared store on it again.
    void useSettings(const nlohmann::json& settings) {
        std::ofstream(m_dir + "/settings.json") << settings.dump();
        openStore();
    }

    // settings.json once the writes handed to the store so far are done.
    nlohmann::json settingsOnDisk() const {
        engine::SettingsStore::shared().waitForWrites();
        std::ifstream in(m_dir + "/settings.json");
        if (!in) return nlohmann::json::object();
        return nlohmann::json::parse(in);
    }

    engine::NullAudio& audio() { return static_cast<engine::NullAudio&>(engine::Audio::get()); }

    // Log lines containing `text`.
    int logLinesWith(const std::string& text) const {
        int n = 0;
        for (const std::string& line : m_log)
            n += line.find(text) != std::string::npos;
        return n;
    }

    testsupport::TempFolder m_folder{"kestrova-game"};
    const std::string m_dir = m_folder.path();
    std::vector<std::string> m_log;

private:
    void openStore() { ASSERT_TRUE(engine::SettingsStore::shared().open(m_dir)); }
    engine::LogSink m_previousSink;
    std::vector<std::unique_ptr<testsupport::StandInScreen>> m_standIns;
};

} // namespace gametest
