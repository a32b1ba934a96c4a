// Test stand-in for the Android class of the same name (only what the shell uses). Every
// context shares one input method manager, which records what it was asked.
package android.content;

import android.view.inputmethod.InputMethodManager;

public class Context {
    public static final String INPUT_METHOD_SERVICE = "input_method";
    private static final InputMethodManager INPUT_METHODS = new InputMethodManager();

    public Object getSystemService(String name) {
        return INPUT_METHOD_SERVICE.equals(name) ? INPUT_METHODS : null;
    }
}
