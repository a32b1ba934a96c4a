// The test-only native library of the harness (tests/jni/JniProbe.cpp).
package com.velmorik.kestrova;

final class JniProbe {
    private JniProbe() {}

    static native int onLoadVersion();
    static native void install();
    static native void callGame(int which);
    static native String state();
    static native void startBattle();
    static native String battleState();
    // Makes every write of the settings store fail with "no space left" (true) or work again.
    static native void diskFull(boolean full);
}
