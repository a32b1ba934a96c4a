/*
 * Turns XML property lists into Value trees and reads the brace-delimited number strings found in
 * them. loadPlistFile() fetches the text and passes it to parsePlist(), which finds the top
 * element and lets readNode() descend through dicts and arrays. Errors travel back as a false
 * result with a reason, which loadPlistFile() logs before returning a null Value. The vector, size
 * and rectangle parsers share readNumbers() and report no errors.
 */
#include "engine/assets/Plist.h"

#include <cstdlib>
#include <pugixml.hpp> // XML parsing of property lists

#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

// Writes `out` only on success; a failure anywhere below stops the whole descent and passes its
// reason up unchanged.
bool readNode(const pugi::xml_node& node, Value& out, std::string& error, int depth) {
    // Bounds the recursion, so a deeply nested file gives an error instead of exhausting the
    // stack. The top element has depth 0.
    if (depth > 64) {
        error = "nesting too deep";
        return false;
    }
    std::string name = node.name();
    if (name == "dict") {
        ValueMap map;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            if (std::string(child.name()) != "key") {
                error = std::string("expected <key> in <dict>, found <") + child.name() + ">";
                return false;
            }
            std::string key = child.text().get();
            pugi::xml_node valueNode = child.next_sibling();
            while (valueNode && valueNode.type() != pugi::node_element) valueNode = valueNode.next_sibling();
            if (!valueNode) {
                error = "key '" + key + "' has no value";
                return false;
            }
            Value value;
            if (!readNode(valueNode, value, error, depth + 1)) return false;
            // A repeated key overwrites, so the last value wins.
            map[key] = std::move(value);
            // Jumps to the value just read, so the loop's next step lands on the following key and
            // not on this value.
            child = valueNode;
        }
        out = Value(std::move(map));
    } else if (name == "array") {
        ValueArray array;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            Value value;
            if (!readNode(child, value, error, depth + 1)) return false;
            array.push_back(std::move(value));
        }
        out = Value(std::move(array));
    } else if (name == "string" || name == "date" || name == "data") {
        // Dates and data stay as the text in the file; no decoding takes place.
        out = Value(std::string(node.text().get()));
    } else if (name == "integer") {
        // Text that does not start with a number reads as 0 and is not an error.
        out = Value(static_cast<long long>(std::strtoll(node.text().get(), nullptr, 10)));
    } else if (name == "real") {
        out = Value(std::strtod(node.text().get(), nullptr));
    } else if (name == "true") {
        out = Value(true);
    } else if (name == "false") {
        out = Value(false);
    } else {
        error = "unknown element <" + name + ">";
        return false;
    }
    return true;
}

// Numbers in a "{a,b}" / "{{a,b},{c,d}}" string, in order.
int readNumbers(const std::string& s, float* out, int max) {
    int count = 0;
    const char* p = s.c_str();
    while (*p && count < max) {
        // Other characters, braces and commas among them, are skipped one at a time:
        // "{{2,3},{40,50}}" gives 2, 3, 40, 50.
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            out[count++] = std::strtof(p, &end);
            // A lone sign or dot converts nothing and would hold the loop in place. It has already
            // been stored as 0, and the rest are filled with 0 below.
            if (end == p) break;
            p = end;
        } else {
            ++p;
        }
    }
    for (int i = count; i < max; ++i) out[i] = 0;
    return count;
}

} // namespace

bool parsePlist(const std::string& text, Value& out, std::string& error) {
    out = Value();
    pugi::xml_document doc;
    pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size());
    if (!result) {
        error = result.description();
        return false;
    }
    pugi::xml_node root = doc.child("plist");
    // Without a <plist> wrapper the document's first element is taken as the value.
    pugi::xml_node first = root ? root.first_child() : doc.first_child();
    while (first && first.type() != pugi::node_element) first = first.next_sibling();
    if (!first) {
        error = "no value";
        return false;
    }
    // Parsed into a local first, so `out` stays null when readNode() fails partway.
    Value value;
    if (!readNode(first, value, error, 0)) return false;
    out = std::move(value);
    return true;
}

Value loadPlistFile(const std::string& name) {
    std::string text;
    if (!FileUtils::getInstance().getContents(name, text)) {
        log("plist: cannot read %s", name.c_str());
        return {};
    }
    Value value;
    std::string error;
    if (!parsePlist(text, value, error)) {
        log("plist: %s is malformed (%s)", name.c_str(), error.c_str());
        return {};
    }
    return value;
}

Vec2 parseVec2(const std::string& s) {
    float n[2];
    readNumbers(s, n, 2);
    return {n[0], n[1]};
}

Size parseSize(const std::string& s) {
    float n[2];
    readNumbers(s, n, 2);
    return {n[0], n[1]};
}

Rect parseRect(const std::string& s) {
    float n[4];
    readNumbers(s, n, 4);
    return {n[0], n[1], n[2], n[3]};
}

} // namespace engine
