/*
 * Carries a changed option through in one go: rounded to its step, held in its global, stored and
 * flushed, then applied to the sound where it concerns a volume.
 */
#include "app/Options.h"

#include "app/CommonUtiles.h"
#include "app/GameGlobals.h"
#include "engine/audio/Audio.h"
#include "engine/storage/SettingsStore.h"

namespace app {

using Kind = OptionRow::Kind;

void setMusicOption(bool on) {
    bOptionMusic = on;
    engine::Audio& audio = engine::Audio::get();
    if (on) {
        audio.resumeBackgroundMusic();
        audio.resumeAllEffects();
    } else {
        audio.pauseAllEffects();
        audio.pauseBackgroundMusic();
    }
    engine::SettingsStore::shared().setBool("MusicOption", on);
    engine::SettingsStore::shared().flush();
}

void setOptionValue(const OptionRow& row, int value) {
    // Without this return an action would be stored as a boolean under its own name.
    if (row.kind == Kind::Action) return;
    value = onOptionStep(row, value);
    const std::string name = row.name;
    // The music switch must also pause or resume the sound, and setMusicOption() does its own
    // storing and flushing, so nothing is left to do after it.
    if (name == "MusicOption") {
        setMusicOption(value != 0);
        return;
    }
    holdOptionValue(row, value);
    engine::SettingsStore& store = engine::SettingsStore::shared();
    if (row.kind == Kind::Range) store.setInteger(name, value);
    else store.setBool(name, value != 0);
    store.flush();
    engine::Audio& audio = engine::Audio::get();
    if (name == "MusicVolume") audio.setBackgroundMusicVolume(static_cast<float>(value) / 100.0f);
    if (name == "EffectsVolume") playEffectSound(kEffectsSample); // only with the music option on
}

} // namespace app
