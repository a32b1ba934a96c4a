// The application object: one per process, told when launching finishes and when the app goes
// to the background or comes back. Hosts create the game's subclass and call run().
#pragma once

namespace engine {

class Application {
public:
    static Application* getInstance() { return s_instance; }
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Runs the launch-finished hook; returns its result.
    bool run() { return applicationDidFinishLaunching(); }

    // Hosts call these when the app loses and regains the focus: they note the input and run
    // the hooks below on the application, when there is one.
    static void enterBackground();
    static void enterForeground();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

private:
    static Application* s_instance;
};

} // namespace engine
