// The activity of the Android shell: loads the game library, shows the game's GL view, tells
// the library about pause and resume, and receives the answers of the ad and store services
// (the two native callbacks below). It does not know the services' helper class: the library
// calls KestrovaServices itself, so a build without it still runs (the calls only log).
package com.velmorik.kestrova;

import android.app.Activity;
import android.os.Bundle;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;

public class Brindlefox extends Activity {
    static {
        System.loadLibrary("kestrova");
    }

    private static Brindlefox current; // the activity on screen, for the services
    private KestrovaView view;

    public static Brindlefox current() {
        return current;
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        current = this;
        KestrovaRenderer.nativeSetPaths(assetsDirectory(), getFilesDir().getAbsolutePath());
        view = new KestrovaView(this);
        setContentView(view);
    }

    @Override
    protected void onPause() {
        // The library stops its frame loop and waits for its settings writes (two seconds at most:
        // a write held up by the disk finishes on its own thread); then GL pauses.
        KestrovaRenderer.nativeOnPause();
        view.onPause();
        super.onPause();
    }

    @Override
    protected void onResume() {
        super.onResume();
        view.onResume();
        KestrovaRenderer.nativeOnResume();
    }

    public KestrovaView view() {
        return view;
    }

    // INTEGRATION POINT (packaging): the folder the generated assets are read from. The
    // packaging step unpacks them here from the application package on first start.
    protected String assetsDirectory() {
        return getFilesDir().getAbsolutePath() + "/assets";
    }

    // ---- The answers of the store and the rewarded video, and when their goods are durable.
    //
    // Each call of IAPResponse or VideoResponse is one answer; the library numbers them 1, 2,
    // 3, ... in the order it takes them. When an answer returns, its goods are granted in the
    // game, but they reach the disk a moment later, on the library's writer thread (the game
    // never waits for a disk sync), or later still when the disk is full or the data folder is
    // not known yet; the library writes them again at its next save and at every pause. Since
    // the store refunds or delivers again a purchase that is not acknowledged, acknowledge one
    // only once its goods are durable:
    //
    //     activity.IAPResponse(code);
    //     Brindlefox.whenAnswersDurable(() -> acknowledge(purchase));
    //
    // nativeAnswersTaken() read after an answer returned is at least that answer's number (other
    // threads may have answered since), so waiting for it is never too early.

    // A purchase completed with this product code (1 to 6; other codes grant nothing). Any thread.
    public native void IAPResponse(int code);

    // A rewarded video was watched to the end: 1000 diamonds. Any thread.
    public native void VideoResponse();

    // The number of answers the library has taken in this process. Any thread.
    public static native long nativeAnswersTaken();

    // The goods of answers 1 to the result are on disk. Any thread.
    public static native long nativeAnswersDurable();

    // Waits up to timeoutMs until the goods of answers 1 to upTo are on disk; true once they
    // are. Blocks: never on the GL thread (or the UI thread).
    public static native boolean nativeWaitForDurableAnswers(long upTo, int timeoutMs);

    // Runs `acknowledge` on a background thread once the goods of every answer taken so far are
    // on disk; it waits as long as that takes (a full disk is written again at each save).
    public static void whenAnswersDurable(Runnable acknowledge) {
        final long upTo = nativeAnswersTaken();
        DURABILITY.execute(() -> {
            while (!nativeWaitForDurableAnswers(upTo, 60_000)) {
                // still not on disk: keep the purchase unacknowledged and wait again
            }
            acknowledge.run();
        });
    }

    // One daemon thread waits for every acknowledgement, in the order the answers came.
    private static final ExecutorService DURABILITY = Executors.newSingleThreadExecutor(r -> {
        Thread thread = new Thread(r, "kestrova-durable-answers");
        thread.setDaemon(true);
        return thread;
    });
}
