/*
 * One function-local static holds the backend, made on first use, and install() never leaves it
 * empty.
 */
#include "engine/vibration/null/NullVibration.h"

namespace engine {
namespace {
std::unique_ptr<Vibration>& installed() {
    static std::unique_ptr<Vibration> backend = std::make_unique<NullVibration>();
    return backend;
}
} // namespace

Vibration& Vibration::get() { return *installed(); }

std::unique_ptr<Vibration> Vibration::install(std::unique_ptr<Vibration> backend) {
    if (!backend) backend = std::make_unique<NullVibration>();
    // Ownership passes to the caller; dropping the result destroys the old backend.
    std::unique_ptr<Vibration> previous = std::move(installed());
    installed() = std::move(backend);
    return previous;
}

} // namespace engine
