// The game's GL view: a GLES 2.0 surface drawn by KestrovaRenderer. Touches and the back and
// menu keys are passed to the library on the GL thread. It is also the editor the soft
// keyboard types into while a text field of the game holds the keyboard: the library shows and
// hides the keyboard through showKeyboard / hideKeyboard, and what is typed reaches the field
// through KestrovaTextInput.
package com.velmorik.kestrova;

import android.content.Context;
import android.opengl.GLSurfaceView;
import android.view.KeyEvent;
import android.view.MotionEvent;
import android.view.inputmethod.EditorInfo;
import android.view.inputmethod.InputConnection;
import android.view.inputmethod.InputMethodManager;

public class KestrovaView extends GLSurfaceView {
    private final KestrovaRenderer renderer = new KestrovaRenderer();
    private final KestrovaTextInput input = new KestrovaTextInput(this); // UI thread

    public KestrovaView(Context context) {
        super(context);
        setEGLContextClientVersion(2);
        setRenderer(renderer);
        setFocusable(true); // the keyboard types into the focused view
        setFocusableInTouchMode(true);
    }

    // ---- Called by the library (any thread; the work is done on the UI thread).

    // A text field of the game took the keyboard, holding `text`, or the game changed the text
    // of the field that holds it.
    public static void showKeyboard(final String text) {
        final KestrovaView view = current();
        if (view != null) view.post(() -> view.startTyping(text));
    }

    // No text field holds the keyboard any more.
    public static void hideKeyboard() {
        final KestrovaView view = current();
        if (view != null) view.post(view::stopTyping);
    }

    private static KestrovaView current() {
        Brindlefox activity = Brindlefox.current();
        return activity == null ? null : activity.view();
    }

    private InputMethodManager inputMethods() {
        return (InputMethodManager) getContext().getSystemService(Context.INPUT_METHOD_SERVICE);
    }

    private void startTyping(String text) {
        input.start(text);
        requestFocus();
        InputMethodManager methods = inputMethods();
        if (methods == null) return;
        methods.restartInput(this); // the keyboard asks again for the connection and its text
        methods.showSoftInput(this, 0);
    }

    private void stopTyping() {
        boolean wasTyping = input.isTyping();
        input.stop();
        InputMethodManager methods = inputMethods();
        if (methods == null) return;
        if (wasTyping) methods.restartInput(this);
        methods.hideSoftInputFromWindow(getWindowToken(), 0);
    }

    // ---- The keyboard's side.

    @Override
    public boolean onCheckIsTextEditor() {
        return input.isTyping();
    }

    @Override
    public InputConnection onCreateInputConnection(EditorInfo outAttrs) {
        if (!input.isTyping()) return null;
        input.describe(outAttrs);
        return input.new Connection();
    }

    // The back key reaches the view before the keyboard, which hides itself on it: typing ends.
    @Override
    public boolean onKeyPreIme(int keyCode, KeyEvent event) {
        if (keyCode == KeyEvent.KEYCODE_BACK && event != null && event.getAction() == KeyEvent.ACTION_UP)
            input.dismissed();
        return super.onKeyPreIme(keyCode, event);
    }

    public KestrovaRenderer renderer() {
        return renderer;
    }

    @Override
    public boolean onTouchEvent(MotionEvent event) {
        final int phase;
        boolean onePointer;
        switch (event.getActionMasked()) {
            case MotionEvent.ACTION_DOWN:
            case MotionEvent.ACTION_POINTER_DOWN:
                phase = KestrovaRenderer.TOUCH_BEGAN;
                onePointer = true;
                break;
            case MotionEvent.ACTION_MOVE:
                phase = KestrovaRenderer.TOUCH_MOVED;
                onePointer = false;
                break;
            case MotionEvent.ACTION_UP:
            case MotionEvent.ACTION_POINTER_UP:
                phase = KestrovaRenderer.TOUCH_ENDED;
                onePointer = true;
                break;
            case MotionEvent.ACTION_CANCEL:
                phase = KestrovaRenderer.TOUCH_CANCELLED;
                onePointer = false;
                break;
            default:
                return false;
        }
        int first = onePointer ? event.getActionIndex() : 0;
        int count = onePointer ? 1 : event.getPointerCount();
        final int[] ids = new int[count];
        final float[] xs = new float[count], ys = new float[count];
        for (int i = 0; i < count; i++) {
            ids[i] = event.getPointerId(first + i);
            xs[i] = event.getX(first + i);
            ys[i] = event.getY(first + i);
        }
        queueEvent(() -> KestrovaRenderer.nativeTouches(phase, ids, xs, ys));
        return true;
    }

    // Keys of a hardware keyboard go to the field while it holds the keyboard.
    @Override
    public boolean onKeyDown(int keyCode, KeyEvent event) {
        if (input.key(event)) return true;
        if (keyCode == KeyEvent.KEYCODE_BACK || keyCode == KeyEvent.KEYCODE_MENU) {
            queueEvent(() -> KestrovaRenderer.nativeKeyDown(keyCode));
            return true;
        }
        return super.onKeyDown(keyCode, event);
    }
}
