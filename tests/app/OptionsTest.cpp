// The player's options: each key's default and range and what a stored value outside it becomes,
// each change stored at once, the volumes reaching the audio backend, and the reset of the
// progress (its dated copy, a fresh state that stays fresh after a restart).
#include "app/Options.h"

#include <filesystem>
#include <fstream>

#include "app/CommonUtiles.h"
#include "app/GameGlobals.h"
#include "app/GameState.h"
#include "app/ProgressReset.h"
#include "engine/base/Clock.h"
#include "tests/app/GameTestSupport.h"

namespace {

using nlohmann::json;
using Volume = engine::NullAudio::Volume;

class OptionsTest : public gametest::GameTest {
protected:
    void SetUp() override {
        gametest::GameTest::SetUp();
        app::loadGameState(engine::SettingsStore::shared());
    }
    void TearDown() override {
        load(json::object()); // the next test starts with the defaults
        engine::setToday("");
        gametest::GameTest::TearDown();
    }
    // Opens the store on `settings` with `backup` as settings.json.bak (none when null): a key
    // missing from the file takes the backup's value.
    void load(const json& settings, const json& backup = nullptr) {
        engine::SettingsStore::shared().waitForWrites(); // no earlier write lands over the files
        std::filesystem::remove(m_dir + "/settings.json.bak");
        if (!backup.is_null()) std::ofstream(m_dir + "/settings.json.bak") << backup.dump();
        useSettings(settings);
        app::loadGameState(engine::SettingsStore::shared());
    }
    static const app::OptionRow& row(const char* name) {
        const app::OptionRow* found = app::findOption(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
};

TEST_F(OptionsTest, EachKeyHasItsDefaultRangeAndAnOutOfRangeValueBecomesValid) {
    struct Case {
        const char* key;
        int def, min, max, step;
        json stored;  // a value in the file
        int becomes;  // what the game holds then
    };
    const Case cases[] = {
        {"MusicVolume", 100, 0, 100, 10, 150, 100},      {"MusicVolume", 100, 0, 100, 10, -10, 100},
        {"MusicVolume", 100, 0, 100, 10, 40, 40},        {"MusicVolume", 100, 0, 100, 10, 45, 50},
        {"MusicVolume", 100, 0, 100, 10, "loud", 100},   {"EffectsVolume", 100, 0, 100, 10, 0, 0},
        {"EffectsVolume", 100, 0, 100, 10, 101, 100},    {"EffectsVolume", 100, 0, 100, 10, 33, 30},
        {"SteeringSensitivity", 100, 50, 200, 10, 40, 100}, {"SteeringSensitivity", 100, 50, 200, 10, 250, 100},
        {"SteeringSensitivity", 100, 50, 200, 10, 50, 50},  {"SteeringSensitivity", 100, 50, 200, 10, 200, 200},
        {"SteeringSensitivity", 100, 50, 200, 10, 124, 120}, {"ReduceFlashes", 0, 0, 1, 1, true, 1},
        {"ReduceFlashes", 0, 0, 1, 1, 7, 0},             {"Vibration", 1, 0, 1, 1, false, 0},
        {"Vibration", 1, 0, 1, 1, "off", 1},
    };
    for (const Case& c : cases) {
        const app::OptionRow& r = row(c.key);
        EXPECT_EQ(r.def, c.def) << c.key;
        EXPECT_EQ(r.min, c.min) << c.key;
        EXPECT_EQ(r.max, c.max) << c.key;
        EXPECT_EQ(r.step, c.step) << c.key;
        load(json::object());
        EXPECT_EQ(app::optionValue(r), c.def) << c.key << ": a file without the key";
        load({{c.key, c.stored}});
        EXPECT_EQ(app::optionValue(r), c.becomes) << c.key << " = " << c.stored.dump();
    }
    // An unusable value takes the backup's, when that one is valid.
    load({{"MusicVolume", 900}}, {{"MusicVolume", 30}});
    EXPECT_EQ(g_iMusicVolume, 30);
}

TEST_F(OptionsTest, TheTableListsTheOptionsInOrderWithTheMusicSwitchFirst) {
    std::vector<std::string> names;
    for (const app::OptionRow& r : app::optionRows()) names.push_back(r.name);
    EXPECT_EQ(names, (std::vector<std::string>{"MusicOption", "MusicVolume", "EffectsVolume", "ReduceFlashes",
                                               "SteeringSensitivity", "Vibration", "about", "reset"}));
    // The volumes depend on the music switch; the reset is greyed out in a battle.
    bOptionMusic = false;
    EXPECT_FALSE(app::optionApplies(row("MusicVolume")));
    EXPECT_FALSE(app::optionApplies(row("EffectsVolume")));
    EXPECT_TRUE(app::optionApplies(row("SteeringSensitivity")));
    bOptionMusic = true;
    EXPECT_TRUE(app::optionApplies(row("MusicVolume")));
    g_iSceneType = 4;
    EXPECT_FALSE(app::optionApplies(row("reset")));
    g_iSceneType = 1;
    EXPECT_TRUE(app::optionApplies(row("reset")));
}

TEST_F(OptionsTest, EveryChangeIsStoredAtOnceBesideTheUnknownMembers) {
    load({{"SomeoneElsesKey", "kept"}});
    app::setOptionValue(row("SteeringSensitivity"), 170);
    app::setOptionValue(row("ReduceFlashes"), 1);
    app::setOptionValue(row("Vibration"), 0);
    app::setOptionValue(row("EffectsVolume"), 1000); // clamped
    const json disk = settingsOnDisk();
    EXPECT_EQ(disk.value("SteeringSensitivity", 0), 170);
    EXPECT_EQ(disk.value("ReduceFlashes", false), true);
    EXPECT_EQ(disk.value("Vibration", true), false);
    EXPECT_EQ(disk.value("EffectsVolume", 0), 100);
    EXPECT_EQ(disk.value("SomeoneElsesKey", ""), "kept");
    // Read back as they were set.
    load(disk);
    EXPECT_EQ(g_iSteeringSensitivity, 170);
    EXPECT_TRUE(g_bReduceFlashes);
    EXPECT_FALSE(g_bVibration);
}

TEST_F(OptionsTest, VolumesReachTheAudioBackendAndTheSampleSoundsOnlyWithTheMusicOn) {
    bOptionMusic = true;
    audio().clearCalls();
    audio().clearVolumes();
    app::setOptionValue(row("MusicVolume"), 60); // heard at once on the music playing
    app::setOptionValue(row("EffectsVolume"), 30); // through a sample
    playBKGSound("sound/stage.ogg", true);
    playEffectSound("sound/bullet.ogg");
    EXPECT_EQ(audio().volumesGiven(), (std::vector<Volume>{{Volume::Music, 0.6f},
                                                           {Volume::Effects, 0.3f},
                                                           {Volume::Music, 0.6f},
                                                           {Volume::Effects, 0.3f}}));
    EXPECT_EQ(audio().calls(), (std::vector<std::string>{std::string("playEffect ") + app::kEffectsSample,
                                                         "playMusic sound/stage.ogg loop",
                                                         "playEffect sound/bullet.ogg"}));
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.6f);
    EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 0.3f);

    // With the music switch off the sample stays silent.
    app::setMusicOption(false);
    audio().clearCalls();
    app::setOptionValue(row("EffectsVolume"), 40);
    EXPECT_TRUE(audio().calls().empty());

    // At the defaults the sounds are played at full volume, as before.
    load(json::object());
    audio().clearVolumes();
    playBKGSound("sound/stage.ogg", true);
    playEffectSound("sound/bullet.ogg");
    EXPECT_EQ(audio().volumesGiven(), (std::vector<Volume>{{Volume::Music, 1.0f}, {Volume::Effects, 1.0f}}));
}

TEST_F(OptionsTest, ResetKeepsADatedCopyAndStartsFreshAlsoAfterARestart) {
    engine::setToday("2026-03-05");
    const json progress = {{"Diamonds", 5000}, {"BossWorldLevel", 7}, {"Story", true}, {"LevelStar3", 2},
                           {"SteeringSensitivity", 150}, {"MusicOption", false}, {"PlayerName", "Ace"}};
    // The backup holds progress too, read by the store already: it must not come back from there.
    load(progress, progress);
    ASSERT_EQ(g_iDiamonds, 5000);
    ASSERT_EQ(engine::SettingsStore::shared().findBackupInteger("Diamonds"), 5000);

    const std::string copy = app::resetProgress(engine::SettingsStore::shared());
    EXPECT_EQ(std::filesystem::path(copy).filename().string(), "settings-reset-20260305-120000.json");
    std::ifstream copied(copy);
    ASSERT_TRUE(copied.good());
    EXPECT_EQ(json::parse(copied), progress);

    // The options stay; the progress is a fresh install's.
    const json fresh = {{"SteeringSensitivity", 150}, {"MusicOption", false}};
    EXPECT_EQ(settingsOnDisk(), fresh);
    std::ifstream backup(m_dir + "/settings.json.bak");
    EXPECT_EQ(json::parse(backup), fresh);
    EXPECT_EQ(g_iDiamonds, 0);
    EXPECT_EQ(g_iBossWorldLevel, 1);
    EXPECT_FALSE(g_bStory);
    EXPECT_EQ(g_iSteeringSensitivity, 150);

    // A restart, with settings.json lost: the backup gives nothing of the old progress back.
    std::filesystem::remove(m_dir + "/settings.json");
    app::forgetLoadedGameState();
    ASSERT_TRUE(engine::SettingsStore::shared().open(m_dir));
    app::loadGameState(engine::SettingsStore::shared());
    EXPECT_EQ(g_iDiamonds, 0);
    EXPECT_EQ(g_iLevelStar[2], 0);
    EXPECT_FALSE(engine::SettingsStore::shared().has("PlayerName"));

    // A second reset in the same second keeps a copy of its own.
    const std::string second = app::resetProgress(engine::SettingsStore::shared());
    EXPECT_EQ(std::filesystem::path(second).filename().string(), "settings-reset-20260305-120000-2.json");
    EXPECT_TRUE(std::filesystem::exists(copy));
}

} // namespace
