#pragma once

#include <exception>
#include <functional>

// The one way every handler of the module runs: what a handler throws goes to the installed
// error handler, and nothing crosses Qt's event loop. The silent abort (EAbort) goes nowhere.
// A box shown from inside an event re-enters Qt's handling of that event, so what an error
// shows waits until the event has returned to the event loop.
class Guard
{
public:
    // What an error shows, after the event in which it arose.
    using Report = std::function<void()>;
    // Deals with an error at once, while the control that had the focus when it arose still
    // has it, and gives what it shows after the event; an empty report shows nothing.
    using Handler = std::function<Report(const std::exception &)>;

    // Runs the action; never throws.
    static void run(const std::function<void()> &action);
    // For a paint hook: a hook that fails fails at every paint. Its error is reported once,
    // and not again until the hook of that site has run without one.
    static void runPainting(const void *site, const std::function<void()> &action);
    // Installs the error handler; an empty one goes back to the default, which shows the
    // error's text in an error box through Dialogs.
    static void setHandler(Handler handler);
    // Shows at once the reports still waiting, in the order their errors arose. A box shown
    // directly does this first, so a person sees the boxes in the order of their causes.
    static void deliverReports();

private:
    static void report(const std::exception &error);
    static void post(Report report);
};
