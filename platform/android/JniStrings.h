// What the JNI code of the library shares: the calling thread's JNIEnv, clearing a pending Java
// exception, and strings between Java and UTF-8. Java strings are converted from and to their
// UTF-16 form, not through the VM's modified UTF-8, which spells a character past U+FFFF as two
// surrogates (text outside the basic plane would be dropped on the way in and reject or break
// on the way out).
#pragma once
#include <jni.h>

#include <string>

namespace android {

// The calling thread's JNIEnv, attaching the thread to the VM when it is not yet; nullptr if
// that fails.
JNIEnv* currentEnv(JavaVM* vm);

// Clears a pending Java exception; true when there was one.
bool clearException(JNIEnv* env);

// UTF-8 of a Java string ("" for null); a surrogate without its partner is dropped.
std::string toUtf8(JNIEnv* env, jstring text);

// A new local Java string of UTF-8 text (bytes that are not UTF-8 are dropped); nullptr when the
// VM is out of memory (an exception is then pending).
jstring toJava(JNIEnv* env, const std::string& utf8);

} // namespace android
