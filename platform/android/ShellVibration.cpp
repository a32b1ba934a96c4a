/*
 * Gives the engine a vibration backend that forwards each buzz to Java and drops the number it is
 * passed.
 */
#include "platform/android/ShellVibration.h"

#include <memory>

#include "bridge/AdsManager.h"
#include "engine/vibration/Vibration.h"

namespace android {
namespace {

class ShellVibration : public engine::Vibration {
public:
    void buzz(int) override { bridge::callJava(bridge::kVibrate); }
};

} // namespace

void installShellVibration() {
    engine::Vibration::install(std::make_unique<ShellVibration>());
}

} // namespace android
