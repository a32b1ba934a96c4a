// Test stand-in for the Android class of the same name (only what the shell uses).
package android.view.inputmethod;

public class EditorInfo {
    public static final int IME_MASK_ACTION = 0xff;
    public static final int IME_ACTION_DONE = 6;
    public static final int IME_FLAG_NO_FULLSCREEN = 0x2000000;
    public static final int IME_FLAG_NO_EXTRACT_UI = 0x10000000;

    public int inputType;
    public int imeOptions;
    public int initialSelStart = -1;
    public int initialSelEnd = -1;
}
