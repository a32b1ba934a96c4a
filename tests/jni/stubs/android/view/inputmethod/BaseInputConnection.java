// Test stand-in for the Android class of the same name (only what the shell uses): every
// method does nothing (the shell overrides the ones it needs).
package android.view.inputmethod;

import android.view.KeyEvent;
import android.view.View;

public class BaseInputConnection implements InputConnection {
    public BaseInputConnection(View targetView, boolean fullEditor) {}

    @Override public boolean commitText(CharSequence text, int newCursorPosition) { return false; }
    @Override public boolean setComposingText(CharSequence text, int newCursorPosition) { return false; }
    @Override public boolean setComposingRegion(int start, int end) { return false; }
    @Override public boolean finishComposingText() { return false; }
    @Override public boolean deleteSurroundingText(int beforeLength, int afterLength) { return false; }
    @Override public boolean deleteSurroundingTextInCodePoints(int beforeLength, int afterLength) { return false; }
    @Override public boolean setSelection(int start, int end) { return false; }
    @Override public boolean sendKeyEvent(KeyEvent event) { return false; }
    @Override public boolean performEditorAction(int actionCode) { return false; }
    @Override public CharSequence getTextBeforeCursor(int length, int flags) { return null; }
    @Override public CharSequence getTextAfterCursor(int length, int flags) { return null; }
    @Override public CharSequence getSelectedText(int flags) { return null; }
    @Override public int getCursorCapsMode(int reqModes) { return 0; }
}
