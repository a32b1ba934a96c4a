// The painter registry behind ASSETGEN_PAINTER: a name -> function map filled during static
// initialisation, before main() looks anything up.
#include "Painter.h"

#include <cstdio>
#include <cstdlib>
#include <map>

namespace assetgen {
namespace {

// A function-local static avoids the static-initialisation-order problem between the
// registrations in other files and this map.
std::map<std::string, PaintFn>& painters() {
    static std::map<std::string, PaintFn> map;
    return map;
}

} // namespace

PainterRegistration::PainterRegistration(const char* name, PaintFn fn) {
    if (!painters().emplace(name, fn).second) {
        std::fprintf(stderr, "assetgen: painter '%s' is defined twice\n", name);
        std::abort();
    }
}

PaintFn findPainter(const std::string& name) {
    auto it = painters().find(name);
    return it == painters().end() ? nullptr : it->second;
}

} // namespace assetgen
