// Test stand-in for the Android class of the same name (only what the shell uses). There is
// no GL thread: queued events run at once on the caller's thread, and the test calls the
// renderer's methods itself.
package android.opengl;

import android.content.Context;
import android.view.View;
import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

public class GLSurfaceView extends View {
    public interface Renderer {
        void onSurfaceCreated(GL10 gl, EGLConfig config);
        void onSurfaceChanged(GL10 gl, int width, int height);
        void onDrawFrame(GL10 gl);
    }

    public GLSurfaceView(Context context) {
        super(context);
    }

    public void setEGLContextClientVersion(int version) {}
    public void setRenderer(Renderer renderer) {}
    public void queueEvent(Runnable r) {
        r.run();
    }
    public void onPause() {}
    public void onResume() {}
}
