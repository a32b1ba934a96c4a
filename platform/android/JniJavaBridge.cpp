#include "platform/android/JniJavaBridge.h"

namespace android {
namespace {

// The calling thread's JNIEnv, attaching the thread to the VM when it is not yet.
JNIEnv* currentEnv(JavaVM* vm) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) == JNI_OK) return env;
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) == JNI_OK) return env;
    return nullptr;
}

// Clears a pending Java exception; true when there was one.
bool clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

} // namespace

void JniJavaBridge::callStaticVoidMethod(const char* method) {
    JNIEnv* env = m_vm ? currentEnv(m_vm) : nullptr;
    if (!env) return;
    jclass helper = env->FindClass(kHelperClass);
    if (clearException(env) || !helper) return;
    jmethodID id = env->GetStaticMethodID(helper, method, "()V");
    if (!clearException(env) && id) {
        env->CallStaticVoidMethod(helper, id);
        clearException(env);
    }
    env->DeleteLocalRef(helper);
}

} // namespace android
