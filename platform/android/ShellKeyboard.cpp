/*
 * Looks the view class and its two methods up once, then calls them through the environment of
 * whichever thread asks. The fields are filled in together, so a set view stands for a usable
 * keyboard.
 */
#include "platform/android/ShellKeyboard.h"

#include "platform/android/JniStrings.h"

namespace android {
namespace {

constexpr const char* kViewClass = "com/velmorik/kestrova/KestrovaView";

// Set once by the first JNI_OnLoad and kept for the life of the process.
struct Keyboard {
    JavaVM* vm = nullptr;
    jclass view = nullptr; // a global reference
    jmethodID show = nullptr, hide = nullptr;
};
Keyboard s_keyboard;

} // namespace

void installShellKeyboard(JavaVM* vm) {
    if (s_keyboard.view) return;
    JNIEnv* env = currentEnv(vm);
    if (!env) return;
    jclass view = env->FindClass(kViewClass);
    if (clearException(env) || !view) return;
    jmethodID show = env->GetStaticMethodID(view, "showKeyboard", "(Ljava/lang/String;)V");
    // JNI allows no further lookup while an exception is pending, so a failed first one is cleared
    // and skips the second.
    jmethodID hide = clearException(env) ? nullptr : env->GetStaticMethodID(view, "hideKeyboard", "()V");
    if (!clearException(env) && show && hide) {
        // FindClass gives a local reference; the global one keeps the class loaded, and with it
        // both method ids valid.
        s_keyboard = {vm, static_cast<jclass>(env->NewGlobalRef(view)), show, hide};
    }
    env->DeleteLocalRef(view);
}

void showShellKeyboard(const std::string& text) {
    JNIEnv* env = s_keyboard.view ? currentEnv(s_keyboard.vm) : nullptr;
    if (!env) return;
    jstring javaText = toJava(env, text);
    if (clearException(env) || !javaText) return;
    env->CallStaticVoidMethod(s_keyboard.view, s_keyboard.show, javaText);
    clearException(env);
    env->DeleteLocalRef(javaText);
}

void hideShellKeyboard() {
    JNIEnv* env = s_keyboard.view ? currentEnv(s_keyboard.vm) : nullptr;
    if (!env) return;
    env->CallStaticVoidMethod(s_keyboard.view, s_keyboard.hide);
    clearException(env);
}

} // namespace android
