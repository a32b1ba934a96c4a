// The ad and store services of the shell, called by the game library as static methods
// without arguments ("()V"). Each method is an INTEGRATION POINT: it starts the service and
// returns at once; answers come back through Brindlefox.IAPResponse / VideoResponse, which may
// be called from any thread. Product codes: 1 super package, 2 best package, 3 extra
// diamonds, 4 extra shields, 5 extra supports, 6 the 1000-diamond reward.
package com.velmorik.kestrova;

import android.content.Context;
import android.os.Vibrator;

public final class KestrovaServices {
    private static final long BUZZ_MILLISECONDS = 60;

    private KestrovaServices() {}

    // A short buzz of the phone's vibrator: the game calls it when the aircraft is hit and when
    // a boss explodes, with the player's vibration option on (the game checks the option). Needs
    // the permission android.permission.VIBRATE; without a vibrator nothing happens.
    public static void vibrate() {
        Brindlefox activity = Brindlefox.current();
        if (activity == null) return;
        Object service = activity.getSystemService(Context.VIBRATOR_SERVICE);
        if (service instanceof Vibrator) ((Vibrator) service).vibrate(BUZZ_MILLISECONDS);
    }

    // INTEGRATION POINT (interstitial ad, first provider): show a full-screen ad.
    public static void showFullAdmob() {}

    // INTEGRATION POINT (interstitial ad, second provider): show a full-screen ad.
    public static void showAdBuddiz() {}

    // INTEGRATION POINT (rewarded video): play a video; when it was watched to the end call
    // Brindlefox.current().VideoResponse() (a reward the ad service must confirm is confirmed
    // from Brindlefox.whenAnswersDurable(...) in the same way).
    public static void showAdBuddizVideo() {}

    // INTEGRATION POINT (store): buy the super package; on success call
    // Brindlefox.current().IAPResponse(code), then acknowledge the purchase from
    // Brindlefox.whenAnswersDurable(...), once its goods are on disk.
    public static void onRecieveBuySuperPackageMessage() {}

    // INTEGRATION POINT (store): buy the best package (same answer as above).
    public static void onRecieveBuyBestPackageMessage() {}

    // INTEGRATION POINT (store): buy extra diamonds (same answer as above).
    public static void onRecieveBuyExtraDiamondMessage() {}

    // INTEGRATION POINT (store): buy extra supports (same answer as above).
    public static void onRecieveBuyExtraSupportMessage() {}

    // INTEGRATION POINT (store): buy extra shields (same answer as above).
    public static void onRecieveBuyExtraShieldMessage() {}
}
