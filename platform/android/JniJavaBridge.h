// The JNI implementation of bridge::JavaBridge: calls static "()V" methods of the shell's
// helper class com.velmorik.kestrova.KestrovaServices through the Java VM handed over by
// JNI_OnLoad.
#pragma once
#include <jni.h>

#include "bridge/JavaBridge.h"

namespace android {

constexpr const char* kHelperClass = "com/velmorik/kestrova/KestrovaServices";

class JniJavaBridge : public bridge::JavaBridge {
public:
    explicit JniJavaBridge(JavaVM* vm) : m_vm(vm) {}
    // Looks the class and method up on every call (the shell may load the helper late). A
    // missing class or method, or an exception thrown by the method, is cleared and skipped; the
    // shell is there all the same, so the call counts as reached (true) and the game says nothing.
    bool callStaticVoidMethod(const char* method) override;

private:
    JavaVM* m_vm; // lives as long as the process
};

} // namespace android
