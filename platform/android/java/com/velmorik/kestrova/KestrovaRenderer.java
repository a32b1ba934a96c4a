// The GL renderer of the shell's view: hands each new GL context to the library (nativeInit)
// and draws a frame of it on every onDrawFrame. Also declares the library's other entry points
// for the view and the activity. Everything except the paths, pause and resume runs on the GL
// thread (the view queues its input there).
package com.velmorik.kestrova;

import android.opengl.GLSurfaceView;
import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

public class KestrovaRenderer implements GLSurfaceView.Renderer {
    // Touch phases of nativeTouches.
    public static final int TOUCH_BEGAN = 0, TOUCH_MOVED = 1, TOUCH_ENDED = 2, TOUCH_CANCELLED = 3;

    private boolean newContext = false; // a context was created and not yet sized

    @Override
    public void onSurfaceCreated(GL10 gl, EGLConfig config) {
        newContext = true;
    }

    @Override
    public void onSurfaceChanged(GL10 gl, int width, int height) {
        // A new context is handed over with its size; a size change alone (the phone turned,
        // the window split) lays the game out for the new size.
        if (newContext) {
            newContext = false;
            nativeInit(width, height);
        } else {
            nativeResize(width, height);
        }
    }

    @Override
    public void onDrawFrame(GL10 gl) {
        nativeRender();
    }

    // The assets folder and the data folder (settings); before the first nativeInit.
    public static native void nativeSetPaths(String assetsDir, String dataDir);
    // A new GL context of this size in pixels: the first starts the game, later ones restore it.
    public static native void nativeInit(int width, int height);
    // The surface of the current context changed to this size in pixels.
    public static native void nativeResize(int width, int height);
    public static native void nativeRender();
    // Touches in view pixels (y down); phase is one of the TOUCH_ constants.
    public static native void nativeTouches(int phase, int[] ids, float[] xs, float[] ys);
    // Android key codes; true when the game handled the key (back and menu).
    public static native boolean nativeKeyDown(int keyCode);
    // The soft keyboard's input for the game's text field holding the keyboard
    // (KestrovaTextInput): text typed at its end ("\n" ends typing), a delete of its last
    // character, and the keyboard put away by the player (typing ends).
    public static native void nativeInsertText(String text);
    public static native void nativeDeleteBackward();
    public static native void nativeKeyboardHidden();
    public static native void nativeOnPause();
    public static native void nativeOnResume();
}
