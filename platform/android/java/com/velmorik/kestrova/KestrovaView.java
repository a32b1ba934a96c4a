// The game's GL view: a GLES 2.0 surface drawn by KestrovaRenderer. Touches and the back and
// menu keys are passed to the library on the GL thread.
package com.velmorik.kestrova;

import android.content.Context;
import android.opengl.GLSurfaceView;
import android.view.KeyEvent;
import android.view.MotionEvent;

public class KestrovaView extends GLSurfaceView {
    private final KestrovaRenderer renderer = new KestrovaRenderer();

    public KestrovaView(Context context) {
        super(context);
        setEGLContextClientVersion(2);
        setRenderer(renderer);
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

    @Override
    public boolean onKeyDown(int keyCode, KeyEvent event) {
        if (keyCode == KeyEvent.KEYCODE_BACK || keyCode == KeyEvent.KEYCODE_MENU) {
            queueEvent(() -> KestrovaRenderer.nativeKeyDown(keyCode));
            return true;
        }
        return super.onKeyDown(keyCode, event);
    }
}
