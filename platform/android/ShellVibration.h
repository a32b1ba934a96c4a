// The phone's vibration: each buzz is a call of the shell's static method
// KestrovaServices.vibrate() through the Java bridge (bridge::kVibrate); the shell's vibrator
// gives every buzz its own short length.
#pragma once

namespace android {

// Installs the shell's vibration as the engine's vibration backend (JNI_OnLoad).
void installShellVibration();

} // namespace android
