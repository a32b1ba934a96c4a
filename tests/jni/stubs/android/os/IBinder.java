// Test stand-in for the Android interface of the same name (only what the shell uses).
package android.os;

public interface IBinder {}
