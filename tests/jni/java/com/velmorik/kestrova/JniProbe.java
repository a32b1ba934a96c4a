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
    // Goes to a screen by its name (state, sheets and animations loaded first).
    static native void goToScreen(String name);
    // Opens an overlay ("shop", ...) over the running screen as its own button would.
    static native void showOverlay(String name);
    // "shop=0|1 closeX=N closeY=N message=TEXT" (see JniProbe.cpp).
    static native String shopState();
    // Makes every write of the settings store fail with "no space left" (true) or work again.
    static native void diskFull(boolean full);
    // Settings writes wait while `stalled` is set (a disk that stopped answering).
    static native void diskStalled(boolean stalled);
    // "entry=0|1 keyboard=0|1 caret=0|1 fieldX=N fieldY=N okX=N okY=N" (see JniProbe.cpp).
    static native String nameEntryState();
    // The text in the name entry's field; null without a name entry.
    static native String fieldText();
    // Puts text in the name entry's field as the game would.
    static native void setFieldText(String text);
}
