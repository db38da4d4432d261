/*
 * Keeps exceptions from leaving an action. run() reports at once, while runPainting() queues the
 * exception to the application object, where run() rethrows it and reports it the usual way. Both
 * end in report(), which uses the installed handler or else the error box.
 */
#include "platform/ui/Guard.h"

#include "platform/EAbort.h"
#include "platform/ui/Dialogs.h"

#include <QCoreApplication>
#include <QSet>

namespace {

Guard::Handler &installedHandler()
{
    static Guard::Handler handler;
    return handler;
}

void showError(const std::exception &error)
{
    const auto *own = dynamic_cast<const Exception *>(&error);
    Dialogs::error(own ? own->message() : QString::fromLocal8Bit(error.what()));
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
    // Shared by all calls and keyed by address, so a hook must pass the same site at every paint
    // for its repeats to be held back.
    static QSet<const void *> failing;
    try {
        action();
        failing.remove(site);
        return;
    } catch (const EAbort &) {
        return;
    } catch (...) {
        if (failing.contains(site))
            return;
        failing.insert(site);
        // The pointer keeps the exception alive after this catch block ends, until the queued call
        // rethrows it.
        const std::exception_ptr error = std::current_exception();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [error] { run([&] { std::rethrow_exception(error); }); },
            Qt::QueuedConnection);
    }
}

void Guard::setHandler(Handler handler)
{
    installedHandler() = std::move(handler);
}

void Guard::report(const std::exception &error)
{
    try {
        if (installedHandler())
            installedHandler()(error);
        else
            showError(error);
    } catch (...) {
        // A failing error handler has nobody left to tell.
    }
}
