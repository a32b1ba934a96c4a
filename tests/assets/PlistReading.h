// Reading the generated sheets' property lists in the asset tests: the numbers of a rectangle or
// size string, and a dict's value by key.
#pragma once
#include <pugixml.hpp>

#include <regex>
#include <string>
#include <vector>

namespace plist_reading {

// "{{x,y},{w,h}}" or "{w,h}" into numbers.
inline std::vector<int> numbers(const std::string& s) {
    static const std::regex number("-?[0-9]+");
    std::vector<int> out;
    for (auto it = std::sregex_iterator(s.begin(), s.end(), number); it != std::sregex_iterator(); ++it)
        out.push_back(std::stoi(it->str()));
    return out;
}

// The value element following <key>name</key> in a plist dict.
inline pugi::xml_node valueOf(const pugi::xml_node& dict, const char* key) {
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key"))
        if (std::string(k.text().get()) == key) return k.next_sibling();
    return {};
}

} // namespace plist_reading
