#include "platform/Guard.h"

#include "platform/Dialogs.h"
#include "platform/EAbort.h"
#include "platform/ExceptionText.h"

#include <QCoreApplication>
#include <QSet>
#include <deque>

namespace {

Guard::Handler &installedHandler()
{
    static Guard::Handler handler;
    return handler;
}

std::deque<Guard::Report> &pending()
{
    static std::deque<Guard::Report> reports;
    return reports;
}

// Receives the posted delivery. It lives as long as the library, so a delivery still posted
// when the library is unloaded goes with it instead of calling into unloaded code.
QObject &courier()
{
    static QObject object;
    return object;
}

Guard::Report showingError(const std::exception &error)
{
    return [text = exceptionText(error)] { Dialogs::error(text); };
}

} // namespace

void Guard::run(const std::function<void()> &action)
{
    try {
        action();
    } catch (const EAbort &) {
    } catch (const std::exception &error) {
        report(error);
    } catch (...) {
        report(Exception(QStringLiteral("Onbekende fout")));
    }
}

void Guard::runPainting(const void *site, const std::function<void()> &action)
{
    static QSet<const void *> failing;
    run([&] {
        try {
            action();
            failing.remove(site);
        } catch (const EAbort &) {
            throw;
        } catch (...) {
            if (failing.contains(site))
                return;
            failing.insert(site);
            throw;
        }
    });
}

void Guard::setHandler(Handler handler)
{
    installedHandler() = std::move(handler);
}

void Guard::deliverReports()
{
    // A report's own box, or one shown while it is open, must not overtake the reports queued
    // behind it; this delivery goes on with them once that box is closed.
    static bool delivering = false;
    if (delivering)
        return;
    delivering = true;
    QCoreApplication::removePostedEvents(&courier(), QEvent::MetaCall);
    while (!pending().empty()) {
        const Report shown = std::move(pending().front());
        pending().pop_front();
        try {
            shown();
        } catch (...) {
            // A box that cannot be shown has nobody left to tell.
        }
    }
    delivering = false;
}

void Guard::report(const std::exception &error)
{
    try {
        Report shown = installedHandler() ? installedHandler()(error) : showingError(error);
        if (shown)
            post(std::move(shown));
    } catch (...) {
        // A failing error handler has nobody left to tell.
    }
}

void Guard::post(Report report)
{
    pending().push_back(std::move(report));
    if (pending().size() == 1)
        QMetaObject::invokeMethod(&courier(), &Guard::deliverReports, Qt::QueuedConnection);
}
