// Test stand-in for the Android class of the same name (only what the shell uses). The
// character of a key is that of the default key map without modifiers: the letters a to z and
// the space.
package android.view;

public class KeyEvent {
    public static final int ACTION_DOWN = 0, ACTION_UP = 1;
    public static final int KEYCODE_BACK = 4;
    public static final int KEYCODE_VOLUME_UP = 24;
    public static final int KEYCODE_A = 29, KEYCODE_Z = 54;
    public static final int KEYCODE_SPACE = 62;
    public static final int KEYCODE_ENTER = 66;
    public static final int KEYCODE_DEL = 67;
    public static final int KEYCODE_MENU = 82;
    public static final int KEYCODE_NUMPAD_ENTER = 160;
    public static final int COMBINING_ACCENT = 0x80000000;

    private final int action, keyCode;

    public KeyEvent(int action, int code) {
        this.action = action;
        this.keyCode = code;
    }

    public final int getAction() { return action; }
    public final int getKeyCode() { return keyCode; }

    public int getUnicodeChar() {
        if (keyCode >= KEYCODE_A && keyCode <= KEYCODE_Z) return 'a' + keyCode - KEYCODE_A;
        return keyCode == KEYCODE_SPACE ? ' ' : 0;
    }
}
