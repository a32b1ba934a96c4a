// The activity of the Android shell: loads the game library, shows the game's GL view, tells
// the library about pause and resume, and receives the answers of the ad and store services
// (the two native callbacks below). It does not know the services' helper class: the library
// calls KestrovaServices itself, so a build without it still runs (the calls only log).
package com.velmorik.kestrova;

import android.app.Activity;
import android.os.Bundle;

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
        // The library stops its frame loop and waits for its settings writes; then GL pauses.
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

    // A purchase completed with this product code (1 to 6). May be called on any thread;
    // when it returns, the goods are granted and on disk, so the caller acknowledges the
    // purchase to the store after it.
    public native void IAPResponse(int code);

    // A rewarded video was watched to the end (any thread): 1000 diamonds are granted and on
    // disk when it returns.
    public native void VideoResponse();
}
