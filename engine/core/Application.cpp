/*
 * Registers the latest application constructed and passes background and foreground changes to its
 * hooks when noteHostInput returns true.
 */
#include "engine/core/Application.h"

#include "engine/core/HostInput.h"

namespace engine {

Application* Application::s_instance = nullptr;

Application::Application() { s_instance = this; }

Application::~Application() {
    // Destroying an older instance leaves a newer one registered.
    if (s_instance == this) s_instance = nullptr;
}

void Application::enterBackground() {
    if (!noteHostInput({.kind = HostInput::Kind::Background})) return;
    if (s_instance) s_instance->applicationDidEnterBackground();
}

void Application::enterForeground() {
    if (!noteHostInput({.kind = HostInput::Kind::Foreground})) return;
    // With no application, the input has still been noted.
    if (s_instance) s_instance->applicationWillEnterForeground();
}

} // namespace engine
