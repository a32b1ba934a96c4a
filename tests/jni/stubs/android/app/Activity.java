// Test stand-in for the Android class of the same name (only what the shell uses). The files
// folder comes from the system property "kestrova.files".
package android.app;

import android.content.Context;
import android.os.Bundle;
import android.view.View;
import java.io.File;

public class Activity extends Context {
    private View content;

    protected void onCreate(Bundle savedInstanceState) {}
    protected void onPause() {}
    protected void onResume() {}

    public void setContentView(View view) {
        content = view;
    }

    public View getContentView() {
        return content;
    }

    public File getFilesDir() {
        return new File(System.getProperty("kestrova.files", "."));
    }
}
