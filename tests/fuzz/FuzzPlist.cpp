// Fuzz target: the property-list parser, then every conversion the engine makes of the values
// it gives (numbers to int and float, strings to points, sizes and rectangles), as sprite
// sheets and particle definitions from asset files use them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/assets/Plist.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"

namespace {

// Converts `value` and everything inside it every way the engine does.
void convertAll(const engine::Value& value, int depth) {
    volatile int i = value.asInt();
    volatile float f = value.asFloat();
    volatile bool b = value.asBool();
    (void)i, (void)f, (void)b;
    const std::string text = value.asString();
    if (value.type() == engine::Value::Type::String) {
        volatile float x = engine::parseRect(text).origin.x + engine::parseVec2(text).y + engine::parseSize(text).width;
        (void)x;
    }
    if (depth > 100) return;
    for (const engine::Value& item : value.asArray()) convertAll(item, depth + 1);
    for (const auto& [key, item] : value.asMap()) convertAll(item, depth + 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::setLogSink([](const std::string&) {});
        return true;
    }();
    (void)quiet;
    engine::Value root;
    std::string error;
    if (engine::parsePlist(std::string(reinterpret_cast<const char*>(data), size), root, error)) convertAll(root, 0);
    return 0;
}
