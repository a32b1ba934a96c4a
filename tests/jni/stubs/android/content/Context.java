// Test stand-in for the Android class of the same name (only what the shell uses). Every
// context shares one input method manager and one vibrator, which record what they were asked.
package android.content;

import android.os.Vibrator;
import android.view.inputmethod.InputMethodManager;

public class Context {
    public static final String INPUT_METHOD_SERVICE = "input_method";
    public static final String VIBRATOR_SERVICE = "vibrator";
    private static final InputMethodManager INPUT_METHODS = new InputMethodManager();
    private static final Vibrator VIBRATOR = new Vibrator();

    public Object getSystemService(String name) {
        if (VIBRATOR_SERVICE.equals(name)) return VIBRATOR;
        return INPUT_METHOD_SERVICE.equals(name) ? INPUT_METHODS : null;
    }
}
