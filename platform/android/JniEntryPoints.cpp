// The native entry points of libkestrova.so, as the Java shell names them: the library load,
// the renderer class com.velmorik.kestrova.KestrovaRenderer (frames, input and the soft
// keyboard's text), and the activity's two answers from the ad and store services
// (com.velmorik.kestrova.Brindlefox).
#include <jni.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bridge/GameThread.h"
#include "bridge/JavaBridge.h"
#include "bridge/Rewards.h"
#include "platform/android/AndroidHost.h"
#include "platform/android/JniJavaBridge.h"
#include "platform/android/ShellVibration.h"
#include "platform/android/JniStrings.h"
#include "platform/android/ShellKeyboard.h"

namespace {

std::vector<android::TouchPoint> toPoints(JNIEnv* env, jintArray ids, jfloatArray xs, jfloatArray ys) {
    std::vector<android::TouchPoint> points;
    if (!ids || !xs || !ys) return points;
    jsize n = env->GetArrayLength(ids);
    if (env->GetArrayLength(xs) < n || env->GetArrayLength(ys) < n) return points;
    std::vector<jint> id(static_cast<size_t>(n));
    std::vector<jfloat> x(static_cast<size_t>(n)), y(static_cast<size_t>(n));
    env->GetIntArrayRegion(ids, 0, n, id.data());
    env->GetFloatArrayRegion(xs, 0, n, x.data());
    env->GetFloatArrayRegion(ys, 0, n, y.data());
    for (size_t i = 0; i < static_cast<size_t>(n); ++i)
        points.push_back({id[i], x[i], y[i]});
    return points;
}

} // namespace

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    bridge::JavaBridge::install(std::make_unique<android::JniJavaBridge>(vm));
    android::installShellKeyboard(vm);
    android::installShellVibration();
    return JNI_VERSION_1_4;
}

// --- com.velmorik.kestrova.KestrovaRenderer ---

JNIEXPORT void JNICALL Java_com_velmorik_kestrova_KestrovaRenderer_nativeSetPaths(JNIEnv* env, jclass,
                                                                                  jstring assetsDir,
                                                                                  jstring dataDir) {
    android::setPaths(android::toUtf8(env, assetsDir), android::toUtf8(env, dataDir));
}

JNIEXPORT void JNICALL Java_com_velmorik_kestrova_KestrovaRenderer_nativeInit(JNIEnv*, jclass, jint width,
                                                                              jint height) {
    android::surfaceCreated(width, height);
}

JNIEXPORT void JNICALL Java_com_velmorik_kestrova_KestrovaRenderer_nativeResize(JNIEnv*, jclass, jint width,
                                                                                jint height) {
    android::surfaceResized(width, height);
}

JNIEXPORT void JNICALL Java_com_velmorik_kestrova_KestrovaRenderer_nativeRender(JNIEnv*, jclass) {
    android::renderFrame();
}

JNIEXPORT void JNICALL Java_com_velmorik_kestrova_KestrovaRenderer_nativeTouches(JNIEnv* env, jclass,
                                                                                 jint phase, jintArray ids,
                                                                                 jfloatArray xs,
                                                                                 jfloatArray ys) {
    if (phase < 0 || phase > static_cast<jint>(android::TouchPhase::Cancelled)) return;
    android::touches(static_cast<android::TouchPhase>(phase), toPoints(env, ids, xs, ys));
}

JNIEXPORT jboolean JNICALL Java_com_velmorik_kestrova_KestrovaRenderer_nativeKeyDown(JNIEnv*, jclass,
                                                                                     jint keyCode) {
    return android::keyDown(keyCode) ? JNI_TRUE : JNI_FALSE;
}

// The soft keyboard's input for the text field holding the keyboard; any thread (handed to the
// game thread, bridge/GameThread.h). Text is UTF-16 from Java, converted whole (characters past
// U+FFFF too); what the field does with it is in AndroidHost.h.
JNIEXPORT void JNICALL Java_com_velmorik_kestrova_KestrovaRenderer_nativeInsertText(JNIEnv* env, jclass,
                                                                                    jstring text) {
    const std::string utf8 = android::toUtf8(env, text);
    bridge::runOnGameThread([&utf8] { android::insertText(utf8); });
}

JNIEXPORT void JNICALL Java_com_velmorik_kestrova_KestrovaRenderer_nativeDeleteBackward(JNIEnv*, jclass) {
    bridge::runOnGameThread([] { android::deleteBackward(); });
}

JNIEXPORT void JNICALL Java_com_velmorik_kestrova_KestrovaRenderer_nativeKeyboardHidden(JNIEnv*, jclass) {
    bridge::runOnGameThread([] { android::keyboardHidden(); });
}

JNIEXPORT void JNICALL Java_com_velmorik_kestrova_KestrovaRenderer_nativeOnPause(JNIEnv*, jclass) {
    android::pause();
}

JNIEXPORT void JNICALL Java_com_velmorik_kestrova_KestrovaRenderer_nativeOnResume(JNIEnv*, jclass) {
    android::resume();
}

// --- com.velmorik.kestrova.Brindlefox: answers of the store and the rewarded video ---

// A completed purchase. Granted and handed to the settings store before this returns, on the
// game thread (bridge/GameThread.h); the shell acknowledges the purchase to the store once
// nativeAnswersDurable() has reached this answer (bridge/Rewards.h).
JNIEXPORT void JNICALL Java_com_velmorik_kestrova_Brindlefox_IAPResponse(JNIEnv*, jobject, jint code) {
    bridge::runOnGameThread([code] { bridge::onIAPResponse(code); });
}

// A rewarded video watched to the end: +1000 diamonds, granted like a purchase.
JNIEXPORT void JNICALL Java_com_velmorik_kestrova_Brindlefox_VideoResponse(JNIEnv*, jobject) {
    bridge::runOnGameThread([] { bridge::onVideoResponse(); });
}

// The answers taken so far (IAPResponse and VideoResponse calls, numbered from 1). Any thread;
// never takes the game lock.
JNIEXPORT jlong JNICALL Java_com_velmorik_kestrova_Brindlefox_nativeAnswersTaken(JNIEnv*, jclass) {
    return static_cast<jlong>(bridge::answersTaken());
}

// The goods of answers 1 to the result are on disk. Any thread; never takes the game lock.
JNIEXPORT jlong JNICALL Java_com_velmorik_kestrova_Brindlefox_nativeAnswersDurable(JNIEnv*, jclass) {
    return static_cast<jlong>(bridge::answersDurable());
}

// Waits up to timeoutMs until answers 1 to upTo are on disk; never on the GL thread.
JNIEXPORT jboolean JNICALL Java_com_velmorik_kestrova_Brindlefox_nativeWaitForDurableAnswers(JNIEnv*, jclass,
                                                                                             jlong upTo,
                                                                                             jint timeoutMs) {
    if (upTo < 0 || timeoutMs < 0) return JNI_FALSE;
    return bridge::waitForDurableAnswers(static_cast<uint64_t>(upTo), std::chrono::milliseconds(timeoutMs))
               ? JNI_TRUE
               : JNI_FALSE;
}

} // extern "C"
