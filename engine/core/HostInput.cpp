/*
 * Passes host inputs to a single replaceable observer and runs named commands from a table. A
 * command is noted before its action runs, so the observer sees it ahead of its effects.
 */
#include "engine/core/HostInput.h"

#include <map>

namespace engine {
namespace {

HostInputObserver& observer() {
    // Built on first use, so it can be set even during static initialisation of another source
    // file.
    static HostInputObserver current;
    return current;
}

std::map<std::string, std::function<void()>>& commands() {
    static std::map<std::string, std::function<void()>> table;
    return table;
}

} // namespace

void setHostInputObserver(HostInputObserver o) {
    observer() = std::move(o);
}

void noteHostInput(const HostInput& input) {
    if (observer()) observer()(input);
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
    noteHostInput(input);
    auto action = it->second; // the command may register commands
    action();
    return true;
}

} // namespace engine
