/*
 * Resolves a static shell method by name through JNI and calls it, clearing any exception after
 * each step.
 */
#include "platform/android/JniJavaBridge.h"

#include "platform/android/JniStrings.h"

namespace android {

bool JniJavaBridge::callStaticVoidMethod(const char* method) {
    JNIEnv* env = m_vm ? currentEnv(m_vm) : nullptr;
    if (!env) return true;
    jclass helper = env->FindClass(kHelperClass);
    if (clearException(env) || !helper) return true;
    jmethodID id = env->GetStaticMethodID(helper, method, "()V");
    if (!clearException(env) && id) {
        env->CallStaticVoidMethod(helper, id);
        clearException(env);
    }
    // A thread attached from native code returns to no Java frame that would free this reference.
    env->DeleteLocalRef(helper);
    return true;
}

} // namespace android
