// What a host may do to the running battle besides touching it: press the two stock buttons
// (as a tap on them would: nothing while the HUD is off) and the desktop's debug keys.
// Each does nothing when no battle is running.
#pragma once

class BossBattleScene;

namespace battle {

// The battle layer of the running scene, or nullptr.
BossBattleScene* runningBattle();

void pressShieldButton();
void pressSupportButton();

// Registers the above as named host commands (engine/core/HostInput.h), so a host's keys reach
// them through the engine's input point: "shield", "support", "power_up", "max_mode", "hit".
void registerHostCommands();

// Debug keys: one power level up (level 5 starts max mode); max mode on, or its end at the
// next tick; a hit on the aircraft (a shield bursts, else the aircraft is lost).
void debugPowerUp();
void debugToggleMaxMode();
void debugHitPlayer();

} // namespace battle
