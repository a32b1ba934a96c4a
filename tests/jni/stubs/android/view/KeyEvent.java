// Test stand-in for the Android class of the same name (only what the shell uses).
package android.view;

public class KeyEvent {
    public static final int KEYCODE_BACK = 4;
    public static final int KEYCODE_VOLUME_UP = 24;
    public static final int KEYCODE_MENU = 82;
}
