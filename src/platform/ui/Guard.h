#pragma once

#include <exception>
#include <functional>

// The one way every handler of the module runs: what a handler throws goes to the installed
// error handler, and nothing crosses Qt's event loop. The silent abort (EAbort) goes nowhere.
class Guard
{
public:
    using Handler = std::function<void(const std::exception &)>;

    // Runs the action; never throws.
    static void run(const std::function<void()> &action);
    // For a paint hook: nothing may be shown inside a paint event, and a hook that fails
    // fails at every paint. Its error is reported once, after the event, and not again until
    // the hook of that site has run without one.
    static void runPainting(const void *site, const std::function<void()> &action);
    // Installs the error handler; an empty one goes back to the default, which shows the
    // error's text in an error box through Dialogs.
    static void setHandler(Handler handler);

private:
    static void report(const std::exception &error);
};
