/*
 * Strings cross the JNI border as UTF-16 code units, and the engine's converters do the step from
 * and to UTF-8.
 */
#include "platform/android/JniStrings.h"

#include "engine/base/Utf8.h"

namespace android {

JNIEnv* currentEnv(JavaVM* vm) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) == JNI_OK) return env;
    // GetEnv fails on a thread the VM does not know yet.
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) == JNI_OK) return env;
    return nullptr;
}

bool clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

std::string toUtf8(JNIEnv* env, jstring text) {
    if (!text) return "";
    // The length counts UTF-16 units, so U+1F600 takes two elements.
    std::u16string units(static_cast<size_t>(env->GetStringLength(text)), u'\0');
    // The pointer casts here and in toJava rely on this.
    static_assert(sizeof(jchar) == sizeof(char16_t));
    env->GetStringRegion(text, 0, static_cast<jsize>(units.size()), reinterpret_cast<jchar*>(units.data()));
    return engine::utf16ToUtf8(units);
}

jstring toJava(JNIEnv* env, const std::string& utf8) {
    const std::u16string units = engine::utf8ToUtf16(utf8);
    return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

} // namespace android
