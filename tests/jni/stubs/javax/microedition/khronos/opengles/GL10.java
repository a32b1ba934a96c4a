// Test stand-in for the Android interface of the same name.
package javax.microedition.khronos.opengles;

public interface GL10 {}
