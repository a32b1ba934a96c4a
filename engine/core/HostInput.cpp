/*
 * Passes host inputs through one function, noteHostInput(), which applies the mute, then the gate,
 * then the observers, and tells the entry point whether to go on. The shared state sits in
 * function-local statics, built on first use, so registering from another file's static
 * initialiser works. Two counters, raised and lowered by scope objects, switch off noting or only
 * the gate.
 */
#include "engine/core/HostInput.h"

#include <map>
#include <vector>

namespace engine {
namespace {

HostInputObserver& observer() {
    static HostInputObserver current;
    return current;
}

// The observers added besides the one set, by id, in the order added.
std::vector<std::pair<int, HostInputObserver>>& addedObservers() {
    static std::vector<std::pair<int, HostInputObserver>> list;
    return list;
}

std::map<std::string, std::function<void()>>& commands() {
    static std::map<std::string, std::function<void()>> table;
    return table;
}

// A counter, not a flag, so scopes can nest: with two alive, the end of the inner one leaves 1 and
// inputs stay muted.
int& muteDepth() {
    static int depth = 0;
    return depth;
}

HostInputGate& gate() {
    static HostInputGate current;
    return current;
}

int& replayDepth() {
    static int depth = 0;
    return depth;
}

} // namespace

HostInputMute::HostInputMute() { ++muteDepth(); }
HostInputMute::~HostInputMute() { --muteDepth(); }
bool HostInputMute::active() { return muteDepth() > 0; }

void setHostInputObserver(HostInputObserver o) {
    observer() = std::move(o);
}

int addHostInputObserver(HostInputObserver o) {
    // Ids start at 1 and are not reused after a removal.
    static int nextId = 0;
    addedObservers().emplace_back(++nextId, std::move(o));
    return nextId;
}

void removeHostInputObserver(int id) {
    std::erase_if(addedObservers(), [id](const auto& added) { return added.first == id; });
}

ReplayedHostInput::ReplayedHostInput() { ++replayDepth(); }
ReplayedHostInput::~ReplayedHostInput() { --replayDepth(); }

void setHostInputGate(HostInputGate g) {
    gate() = std::move(g);
}

bool noteHostInput(const HostInput& input) {
    // True without noting anything: the entry point still acts on the input.
    if (muteDepth() > 0) return true;
    // Replayed inputs skip only the gate; the observers below still see them.
    if (gate() && replayDepth() == 0) {
        const HostInputGate current = gate(); // the gate may set another
        if (current(input)) return false;
    }
    if (observer()) observer()(input);
    // Walks the list itself, not a copy, so adding or removing an observer from inside one would
    // invalidate the loop.
    for (const auto& [id, added] : addedObservers())
        added(input);
    return true;
}

void registerHostCommand(const std::string& name, std::function<void()> action) {
    commands()[name] = std::move(action);
}

bool hasHostCommand(const std::string& name) {
    return commands().count(name) != 0;
}

bool runHostCommand(const std::string& name) {
    auto it = commands().find(name);
    if (it == commands().end()) return false;
    HostInput input;
    input.kind = HostInput::Kind::Command;
    input.text = name;
    if (!noteHostInput(input)) return true; // taken by the gate: known, but not for the game
    auto action = it->second; // the command may register commands
    action();
    return true;
}

} // namespace engine
