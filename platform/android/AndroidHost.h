// The Android host: what the Java shell's renderer and activity ask of the game library, in
// plain C++ (the JNI entry points in JniEntryPoints.cpp only convert arguments). Every call
// runs under the game lock (bridge/GameThread.h).
#pragma once
#include <string>
#include <vector>

namespace android {

// Where the assets are read from and the data folder (the settings store is opened there).
void setPaths(const std::string& assetsDir, const std::string& dataDir);

// A GL surface was created with this size (pixels). The first call creates the application
// and runs it; later calls (the context was lost and re-created) re-create the GL state, post
// "event_come_to_foreground" and leave the scene flow alone.
void surfaceCreated(int width, int height);
// The surface of the current context changed size (pixels): the game is laid out for it as a
// start at that size lays it out (app/ViewLayout.h), and drawn over all of it. Before the first
// surfaceCreated nothing happens.
void surfaceResized(int width, int height);

// One frame: hands over queued work, runs the fixed steps that are due by the wall clock (at
// least one, at most a few after a stall) and draws.
void renderFrame();

struct TouchPoint {
    int id;
    float x, y; // view pixels, y down
};
enum class TouchPhase { Began, Moved, Ended, Cancelled };
void touches(TouchPhase phase, const std::vector<TouchPoint>& points);

// Android key codes; returns true for the back and menu keys, which the game handles.
bool keyDown(int keyCode);

// The soft keyboard. While a text field holds the engine's keyboard, the host keeps the shell's
// keyboard shown with the field's text (ShellKeyboard.h), and again with the new text when the
// game changes it; it hides the shell's keyboard once no field holds it. These three feed what
// the player types into the field through the engine's keyboard entry (engine/core/IME.h), as
// the desktop host does: text is inserted at the end of the field (which keeps one line of
// valid UTF-8 and drops control characters; a line break ends typing as Return does), delete
// removes the last character, and a keyboard the player put away ends typing as Return does.
void insertText(const std::string& utf8);
void deleteBackward();
void keyboardHidden();

void pause();
void resume();

} // namespace android
