// The SDL window host. Until the GLES 2.0 renderer lands, windowed runs are not available.
#include <cstdio>

#include "platform/desktop/Host.h"

namespace desktop {

int runWindowed(const Options&, LoopStats&) {
    std::fprintf(stderr, "kestrova: the window host is not built yet; run with --headless\n");
    return 1;
}

} // namespace desktop
