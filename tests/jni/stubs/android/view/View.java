// Test stand-in for the Android class of the same name (only what the shell uses).
package android.view;

import android.content.Context;

public class View {
    public View(Context context) {}

    public boolean onTouchEvent(MotionEvent event) {
        return false;
    }

    public boolean onKeyDown(int keyCode, KeyEvent event) {
        return false;
    }
}
