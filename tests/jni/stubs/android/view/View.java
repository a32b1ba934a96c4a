// Test stand-in for the Android class of the same name (only what the shell uses). There is
// no UI thread: post() runs the work at once on the caller's thread.
package android.view;

import android.content.Context;
import android.os.IBinder;
import android.view.inputmethod.EditorInfo;
import android.view.inputmethod.InputConnection;

public class View {
    private static final IBinder WINDOW = new IBinder() {};
    private final Context context;
    private boolean focusable, focusableInTouchMode, focused;

    public View(Context context) {
        this.context = context;
    }

    public Context getContext() {
        return context;
    }

    public boolean post(Runnable action) {
        action.run();
        return true;
    }

    public void setFocusable(boolean focusable) {
        this.focusable = focusable;
    }

    public void setFocusableInTouchMode(boolean focusableInTouchMode) {
        this.focusableInTouchMode = focusableInTouchMode;
    }

    // Touch mode is assumed, as on a phone: only a view focusable in it takes the focus.
    public final boolean requestFocus() {
        focused = focusable && focusableInTouchMode;
        return focused;
    }

    public boolean isFocused() {
        return focused;
    }

    public IBinder getWindowToken() {
        return WINDOW;
    }

    public boolean onCheckIsTextEditor() {
        return false;
    }

    public InputConnection onCreateInputConnection(EditorInfo outAttrs) {
        return null;
    }

    public boolean onKeyPreIme(int keyCode, KeyEvent event) {
        return false;
    }

    public boolean onTouchEvent(MotionEvent event) {
        return false;
    }

    public boolean onKeyDown(int keyCode, KeyEvent event) {
        return false;
    }
}
