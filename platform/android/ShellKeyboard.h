// The shell's soft keyboard, as the host asks for it: static methods of the shell's view class
// com.velmorik.kestrova.KestrovaView, "showKeyboard(String)" and "hideKeyboard()" (JNI in
// ShellKeyboard.cpp). Both return at once (the view does the work on the UI thread).
#pragma once
#include <jni.h>

#include <string>

namespace android {

// JNI_OnLoad: looks the view class and its two methods up while the shell's class loader is the
// one in use. Without them (a shell that has no keyboard) the calls below do nothing.
void installShellKeyboard(JavaVM* vm);

// Shows the keyboard over the game, editing `text` (the text field's current text).
void showShellKeyboard(const std::string& text);
void hideShellKeyboard();

} // namespace android
