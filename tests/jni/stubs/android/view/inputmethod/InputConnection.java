// Test stand-in for the Android interface of the same name (only what the shell uses).
package android.view.inputmethod;

import android.view.KeyEvent;

public interface InputConnection {
    boolean commitText(CharSequence text, int newCursorPosition);
    boolean setComposingText(CharSequence text, int newCursorPosition);
    boolean setComposingRegion(int start, int end);
    boolean finishComposingText();
    boolean deleteSurroundingText(int beforeLength, int afterLength);
    boolean deleteSurroundingTextInCodePoints(int beforeLength, int afterLength);
    boolean setSelection(int start, int end);
    boolean sendKeyEvent(KeyEvent event);
    boolean performEditorAction(int editorAction);
    CharSequence getTextBeforeCursor(int n, int flags);
    CharSequence getTextAfterCursor(int n, int flags);
    CharSequence getSelectedText(int flags);
    int getCursorCapsMode(int reqModes);
}
