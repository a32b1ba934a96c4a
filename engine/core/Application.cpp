/*
 * Tracks the most recently constructed application and forwards focus changes to it, noting them
 * as host input first.
 */
#include "engine/core/Application.h"

#include "engine/core/HostInput.h"

namespace engine {

Application* Application::s_instance = nullptr;

Application::Application() { s_instance = this; }

Application::~Application() {
    // A newer instance may have replaced this one and must stay registered.
    if (s_instance == this) s_instance = nullptr;
}

void Application::enterBackground() {
    noteHostInput({.kind = HostInput::Kind::Background});
    if (s_instance) s_instance->applicationDidEnterBackground();
}

void Application::enterForeground() {
    noteHostInput({.kind = HostInput::Kind::Foreground});
    if (s_instance) s_instance->applicationWillEnterForeground();
}

} // namespace engine
