// Vibration: a short buzz of the device the player holds (a phone's motor, a game pad's rumble).
// One backend is installed at a time; the default is the null twin, which buzzes nothing and
// records what it was asked (tests). A backend that has nothing to buzz (no pad connected)
// does nothing.
#pragma once
#include <memory>

namespace engine {

class Vibration {
public:
    virtual ~Vibration() = default;
    // A buzz of about `milliseconds`; returns at once.
    virtual void buzz(int milliseconds) = 0;

    static Vibration& get();
    // Installs a backend and returns the previous one (nullptr installs the null twin).
    static std::unique_ptr<Vibration> install(std::unique_ptr<Vibration> backend);
};

} // namespace engine
