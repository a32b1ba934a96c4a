// Practice battles: a level already won flown again, whole or its boss fight alone, to learn
// its patterns without paying for it in progress. A practice session copies every game global
// (app/GlobalsSnapshot.h) and puts the settings store into scratch (engine/storage/SettingsStore.h),
// so the battle runs its ordinary code — pick-ups, stock used, lives, tutorials — while nothing
// of it reaches the disk; its end puts the globals (all but the screen metrics and the current
// screen, which follow the window and the screens) and the store back as they were. The only
// change a practice keeps is one the player made to the options from its pause panel, stored
// when the practice ends. g_iPractice (app/GameGlobals.h) tells the battle which kind it flies.
#pragma once

namespace app {

enum PracticeKind { kNoPractice = 0, kLevelPractice = 1, kBossPractice = 2 };

// Whether a level (1..12) has been won on this profile: the levels before the best one reached.
bool isLevelWon(int level);

// Starts a practice of `level` of kind kLevelPractice or kBossPractice: the state is copied,
// the store goes into scratch, g_iPractice is set, the battle's level is `level`, the score
// starts from 0 (the HUD and the end panel show the run's own) and boss rush is off. False,
// and nothing changes, for a level not won, another kind, or while a practice runs.
bool beginPractice(int level, int kind);
// Ends the running practice (nothing without one): the store's scratch ends, every global is
// put back, then the options the player changed meanwhile are set again and stored.
void endPractice();
bool isPracticeRunning();
// Counts the practices begun in this process; a battle remembers the one it flies, so that
// leaving it ends that practice and never a newer one.
int practiceSession();

} // namespace app
