// Test stand-in for the Android class of the same name (only what the shell uses): records the
// length of each buzz.
package android.os;

import java.util.ArrayList;
import java.util.List;

public class Vibrator {
    private final List<Long> buzzes = new ArrayList<>();

    public synchronized void vibrate(long milliseconds) {
        buzzes.add(milliseconds);
    }

    public synchronized List<Long> buzzes() {
        return new ArrayList<>(buzzes);
    }
}
