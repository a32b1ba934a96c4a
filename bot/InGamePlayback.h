// A recording watched inside the running game (from the Replays screen): the player's world is
// set aside whole, the recording's is started as a new process would start it, the playback's
// strip (bot/Playback.h) runs it, and when the player leaves, the player's world comes back
// exactly as it was, in memory and on disk, on the screen the playback was started from.
//
// Set aside and given back: every game-state global (app/GlobalsSnapshot.h), the settings store
// (the playback runs on a store of its own in a scratch folder that holds the recording's
// stored state, so nothing it writes reaches the player's folder, and the player's store is not
// even read again), the data folder the game writes into, the random source's state and fixed
// seed, "today", the step count, the view size (the window's, if it changed meanwhile), the
// run's counters and the controls' state.
#pragma once
#include <string>

namespace bot {

class Playback;

// Starts watching the recording at `path`, verifying its stored hashes as it goes (a recording
// that does not replay here says so on the strip); on leaving, the game goes to `returnTo`.
// False, with a message for the player, when the file is not a recording this build plays
// (damaged, foreign, another format, other assets, a command this build does not know) or one
// is being watched already; the game is then left as it was.
bool watchRecording(const std::string& path, const std::string& returnTo, std::string& error);
// The playback of the recording being watched (its strip and speed), or nullptr.
Playback* watchedPlayback();
// Leaves the recording being watched (what the strip's exit and the back key do).
void leaveRecording();

} // namespace bot
