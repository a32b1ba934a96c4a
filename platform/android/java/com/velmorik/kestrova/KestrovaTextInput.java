// What the soft keyboard edits while the game's text field holds the keyboard: a copy of the
// field's text with the cursor at its end, as the keyboard sees it through the connection
// below. Every edit is passed on to the field as the deletes and the text that turn the copy
// before the edit into the copy after it, so whatever the keyboard does (typing, composing a
// word, replacing it with a suggestion, deleting) the field follows, one line at the end.
//
// The copy keeps what the field keeps: a line break ends typing (as Return does), and control
// characters (which the field drops too) never enter it, so the two stay alike. UI thread only;
// the field is reached on the GL thread through the view's event queue.
package com.velmorik.kestrova;

import android.text.InputType;
import android.view.KeyEvent;
import android.view.inputmethod.BaseInputConnection;
import android.view.inputmethod.EditorInfo;

final class KestrovaTextInput {
    private final KestrovaView view;
    private final StringBuilder text = new StringBuilder(); // the field's text as the keyboard edits it
    private int composingStart = -1; // where the word being composed starts (it runs to the end); -1: none
    private boolean typing = false;  // the field holds the keyboard

    KestrovaTextInput(KestrovaView view) {
        this.view = view;
    }

    // The field took the keyboard (or the game changed its text): edit this text from now on.
    void start(String fieldText) {
        text.setLength(0);
        text.append(keepable(fieldText == null ? "" : fieldText));
        composingStart = -1;
        typing = true;
    }

    // The field let the keyboard go.
    void stop() {
        text.setLength(0);
        composingStart = -1;
        typing = false;
    }

    boolean isTyping() {
        return typing;
    }

    // The keyboard was put away by the player (the back key): typing ends as with Return.
    void dismissed() {
        if (!typing) return;
        stop();
        view.queueEvent(KestrovaRenderer::nativeKeyboardHidden);
    }

    // A key of a hardware keyboard, or one the soft keyboard sends as a key event: delete, Enter,
    // or the character it types. True when it was for the field.
    boolean key(KeyEvent event) {
        if (!typing || event == null) return false;
        if (event.getAction() != KeyEvent.ACTION_DOWN) return isTextKey(event);
        switch (event.getKeyCode()) {
            case KeyEvent.KEYCODE_DEL:
                deleteBefore(1);
                return true;
            case KeyEvent.KEYCODE_ENTER:
            case KeyEvent.KEYCODE_NUMPAD_ENTER:
                finish();
                return true;
            default:
                int c = event.getUnicodeChar();
                if (c == 0 || (c & KeyEvent.COMBINING_ACCENT) != 0) return false;
                replaceComposing(new String(Character.toChars(c)), false);
                return true;
        }
    }

    private static boolean isTextKey(KeyEvent event) {
        int code = event.getKeyCode();
        return code == KeyEvent.KEYCODE_DEL || code == KeyEvent.KEYCODE_ENTER || code == KeyEvent.KEYCODE_NUMPAD_ENTER
                || event.getUnicodeChar() != 0;
    }

    // Replaces the word being composed (or nothing, at the end) with `added`; with `composing`
    // the new text is the word being composed.
    private void replaceComposing(CharSequence added, boolean composing) {
        if (!typing) return;
        String before = text.toString();
        String line = added == null ? "" : added.toString();
        int lineEnd = lineEnd(line);
        int start = composingStart >= 0 ? composingStart : text.length();
        text.replace(start, text.length(), keepable(lineEnd >= 0 ? line.substring(0, lineEnd) : line));
        composingStart = composing && lineEnd < 0 ? start : -1;
        publish(before);
        if (lineEnd >= 0) finish();
    }

    // Deletes `units` UTF-16 units before the cursor, never half of a pair of surrogates.
    private void deleteBefore(int units) {
        if (!typing || units <= 0 || text.length() == 0) return;
        String before = text.toString();
        int from = Math.max(0, text.length() - units);
        if (from > 0 && Character.isLowSurrogate(text.charAt(from)) && Character.isHighSurrogate(text.charAt(from - 1)))
            from--;
        text.setLength(from);
        if (composingStart > from) composingStart = -1;
        publish(before);
    }

    // Return, Enter or the keyboard's done key: the field ends typing (and lets the keyboard go).
    private void finish() {
        if (!typing) return;
        stop();
        view.queueEvent(() -> KestrovaRenderer.nativeInsertText("\n"));
    }

    // Sends the field what turns `before` into the text now: a delete for each character after
    // the part both share, then what follows it now.
    private void publish(String before) {
        String after = text.toString();
        int same = 0;
        int most = Math.min(before.length(), after.length());
        while (same < most && before.charAt(same) == after.charAt(same)) same++;
        if (same > 0 && Character.isHighSurrogate(before.charAt(same - 1))) same--; // a pair stays whole
        for (int n = before.codePointCount(same, before.length()); n > 0; n--)
            view.queueEvent(KestrovaRenderer::nativeDeleteBackward);
        if (same < after.length()) {
            final String tail = after.substring(same);
            view.queueEvent(() -> KestrovaRenderer.nativeInsertText(tail));
        }
    }

    private static int lineEnd(String s) {
        for (int i = 0; i < s.length(); i++) {
            char c = s.charAt(i);
            if (c == '\n' || c == '\r') return i;
        }
        return -1;
    }

    // `s` without what the field would drop: control characters and surrogates without partner.
    private static String keepable(String s) {
        StringBuilder kept = new StringBuilder(s.length());
        for (int i = 0; i < s.length(); ) {
            int cp = s.codePointAt(i); // a surrogate without partner comes back as itself
            boolean loneSurrogate = cp >= Character.MIN_SURROGATE && cp <= Character.MAX_SURROGATE;
            if (!Character.isISOControl(cp) && !loneSurrogate) kept.appendCodePoint(cp);
            i += Character.charCount(cp);
        }
        return kept.toString();
    }

    // What the keyboard is told about the field: one line of a person's name, words capitalised,
    // no suggestions and no full-screen editor, and a done key.
    void describe(EditorInfo info) {
        info.inputType = InputType.TYPE_CLASS_TEXT | InputType.TYPE_TEXT_VARIATION_PERSON_NAME
                | InputType.TYPE_TEXT_FLAG_CAP_WORDS | InputType.TYPE_TEXT_FLAG_NO_SUGGESTIONS;
        info.imeOptions = EditorInfo.IME_ACTION_DONE | EditorInfo.IME_FLAG_NO_EXTRACT_UI | EditorInfo.IME_FLAG_NO_FULLSCREEN;
        info.initialSelStart = text.length();
        info.initialSelEnd = text.length();
    }

    // The keyboard's side: each edit it makes goes through the copy above.
    final class Connection extends BaseInputConnection {
        Connection() {
            super(view, false);
        }

        @Override
        public boolean commitText(CharSequence added, int newCursorPosition) {
            replaceComposing(added, false);
            return true;
        }

        @Override
        public boolean setComposingText(CharSequence composing, int newCursorPosition) {
            replaceComposing(composing, true);
            return true;
        }

        @Override
        public boolean setComposingRegion(int start, int end) {
            // Only a region that ends at the cursor (the end) can be composed again.
            int from = Math.min(start, end), to = Math.max(start, end);
            composingStart = to == text.length() && from >= 0 && from < to ? from : -1;
            return true;
        }

        @Override
        public boolean finishComposingText() {
            composingStart = -1;
            return true;
        }

        @Override
        public boolean deleteSurroundingText(int beforeLength, int afterLength) {
            deleteBefore(beforeLength); // nothing follows the cursor
            return true;
        }

        @Override
        public boolean deleteSurroundingTextInCodePoints(int beforeLength, int afterLength) {
            int from = text.length();
            for (int n = 0; n < beforeLength && from > 0; n++)
                from -= Character.charCount(Character.codePointBefore(text, from));
            deleteBefore(text.length() - from);
            return true;
        }

        @Override
        public boolean setSelection(int start, int end) {
            return true; // the cursor stays at the end, where the field types
        }

        @Override
        public boolean sendKeyEvent(KeyEvent event) {
            return key(event) || super.sendKeyEvent(event);
        }

        @Override
        public boolean performEditorAction(int actionCode) {
            finish();
            return true;
        }

        @Override
        public CharSequence getTextBeforeCursor(int length, int flags) {
            return text.substring(Math.max(0, text.length() - Math.max(0, length)));
        }

        @Override
        public CharSequence getTextAfterCursor(int length, int flags) {
            return "";
        }

        @Override
        public CharSequence getSelectedText(int flags) {
            return null;
        }

        @Override
        public int getCursorCapsMode(int reqModes) {
            // A name's words start with a capital: at the start and after a space.
            boolean wordStart = text.length() == 0 || text.charAt(text.length() - 1) == ' ';
            return wordStart ? reqModes & InputType.TYPE_TEXT_FLAG_CAP_WORDS : 0;
        }
    }
}
