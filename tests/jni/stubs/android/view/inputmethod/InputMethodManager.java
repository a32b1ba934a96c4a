// Test stand-in for the Android class of the same name (only what the shell uses). It keeps
// whether the soft keyboard would show and for which view, and counts the restarts of input.
package android.view.inputmethod;

import android.os.IBinder;
import android.view.View;

public class InputMethodManager {
    private View shownFor; // null: hidden
    private int restarts;

    public synchronized boolean showSoftInput(View view, int flags) {
        if (!view.isFocused() || !view.onCheckIsTextEditor()) return false; // as Android refuses it
        shownFor = view;
        return true;
    }

    public synchronized boolean hideSoftInputFromWindow(IBinder windowToken, int flags) {
        boolean was = shownFor != null && shownFor.getWindowToken() == windowToken;
        if (was) shownFor = null;
        return was;
    }

    public synchronized void restartInput(View view) {
        restarts++;
    }

    // ---- For the test.

    public synchronized View shownFor() {
        return shownFor;
    }

    public synchronized int restarts() {
        return restarts;
    }
}
