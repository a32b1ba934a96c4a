// Test version of the shell's services helper: records which of its static methods (the eight
// of the ads and the store, and the vibration's) the game library called, in order.
package com.velmorik.kestrova;

import java.util.ArrayList;
import java.util.List;

public final class KestrovaServices {
    private static final List<String> calls = new ArrayList<>();

    private KestrovaServices() {}

    public static synchronized List<String> calls() {
        return new ArrayList<>(calls);
    }

    private static synchronized void record(String method) {
        calls.add(method);
    }

    public static void showFullAdmob() { record("showFullAdmob"); }
    public static void showAdBuddiz() { record("showAdBuddiz"); }
    public static void showAdBuddizVideo() { record("showAdBuddizVideo"); }
    public static void onRecieveBuySuperPackageMessage() { record("onRecieveBuySuperPackageMessage"); }
    public static void onRecieveBuyBestPackageMessage() { record("onRecieveBuyBestPackageMessage"); }
    public static void onRecieveBuyExtraDiamondMessage() { record("onRecieveBuyExtraDiamondMessage"); }
    public static void onRecieveBuyExtraSupportMessage() { record("onRecieveBuyExtraSupportMessage"); }
    public static void onRecieveBuyExtraShieldMessage() { record("onRecieveBuyExtraShieldMessage"); }
    public static void vibrate() { record("vibrate"); }
}
