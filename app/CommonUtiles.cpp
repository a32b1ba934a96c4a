/*
 * Places and scales nodes from the global screen metrics, so app::setScreenMetrics has to run
 * first: while the metrics are still zero, positions and scales come out as zero. The sound
 * helpers hand the current volume percentage to the audio engine just before each play, so a
 * changed volume reaches the next sound. The angle function is plain arithmetic on its two points.
 */
#include "app/CommonUtiles.h"

#include <cmath>

#include "app/GameGlobals.h"
#include "engine/audio/Audio.h"
#include "engine/scene/Node.h"

namespace {
constexpr float kDesignWidth = 520, kDesignHeight = 800;
constexpr double kPi = 3.14159265358979;
constexpr double kTwoPi = 6.28318530717958;
constexpr double kDegreesPerRadian = 57.0;
} // namespace

float getX(int x) {
    return static_cast<float>(x) * winSize.width / kDesignWidth;
}

float getY(int y) {
    return (kDesignHeight - static_cast<float>(y)) * winSize.height / kDesignHeight;
}

void CommonUtiles::setNormalScale(engine::Node* node) {
    if (!node) return;
    node->setScaleX(fScaleX * fScaleRetina);
    node->setScaleY(fScaleY * fScaleRetina);
}

void CommonUtiles::setAdjustScale(engine::Node* node) {
    if (!node) return;
    node->setScale(fScaleN * fScaleRetina);
}

void CommonUtiles::setAdjustScaleInNormal(engine::Node* node) {
    // Zero scales would divide by zero here. With fScaleX 2 and fScaleY 1.5, fScaleN is 1.5 and
    // the child's x scale 0.75, which the parent's 2 turns back into 1.5. fScaleRetina is left out
    // because the parent already carries it.
    if (!node || fScaleX <= 0 || fScaleY <= 0) return;
    node->setScaleX(fScaleN / fScaleX);
    node->setScaleY(fScaleN / fScaleY);
}

void playBKGSound(const std::string& file, bool loop) {
    engine::Audio& audio = engine::Audio::get();
    audio.setBackgroundMusicVolume(static_cast<float>(g_iMusicVolume) / 100.0f);
    audio.playBackgroundMusic(file, loop);
}

void playEffectSound(const std::string& file, bool loop) {
    if (!bOptionMusic) return;
    engine::Audio& audio = engine::Audio::get();
    audio.setEffectsVolume(static_cast<float>(g_iEffectsVolume) / 100.0f);
    audio.playEffect(file, loop);
}

void playLimitedEffectSound(const std::string& file, const engine::VoiceLimit& limit) {
    if (!bOptionMusic) return;
    engine::Audio& audio = engine::Audio::get();
    audio.setEffectsVolume(static_cast<float>(g_iEffectsVolume) / 100.0f);
    audio.playLimitedEffect(file, limit);
}

int getDegreeTwoPoints(engine::Vec2 from, engine::Vec2 to) {
    // Truncation toward zero kept in float (no int conversion, so huge offsets cannot overflow).
    float dx = std::trunc(to.x - from.x);
    float dy = std::trunc(to.y - from.y);
    // Keeps dy / dx from dividing by zero. Points whose truncated offsets are both 0 give 90.
    if (dx == 0) return dy >= 0 ? 90 : 270;
    double slope = std::atan(static_cast<double>(dy / dx));
    if (dy >= 0) {
        if (dx > 0) return static_cast<int>(static_cast<float>(slope) * kDegreesPerRadian);
        // atan covers only -90 to 90 degrees, so the left half adds pi: offset (-10, 10) gives
        // (3.142 - 0.785) * 57, cut to 134.
        return static_cast<int>((kPi + slope) * kDegreesPerRadian);
    }
    // The slope is negative here, and a full turn keeps the result positive: (10, -10) gives 313.
    if (dx > 0) return static_cast<int>((kTwoPi + slope) * kDegreesPerRadian);
    return static_cast<int>((slope + kPi) * kDegreesPerRadian);
}
