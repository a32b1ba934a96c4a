// Test stand-in for the Android class of the same name.
package javax.microedition.khronos.egl;

public abstract class EGLConfig {}
