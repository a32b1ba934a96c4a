// Test stand-in for the Android class of the same name (only what the shell uses).
package android.text;

public class InputType {
    public static final int TYPE_CLASS_TEXT = 0x1;
    public static final int TYPE_TEXT_VARIATION_PERSON_NAME = 0x60;
    public static final int TYPE_TEXT_FLAG_CAP_WORDS = 0x2000;
    public static final int TYPE_TEXT_FLAG_NO_SUGGESTIONS = 0x80000;
}
