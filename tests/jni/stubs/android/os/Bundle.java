// Test stand-in for the Android class of the same name (only what the shell uses).
package android.os;

public class Bundle {}
