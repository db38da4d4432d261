#include "host/CallEdge.h"

#include "platform/Dialogs.h"
#include "platform/ExceptionText.h"

#include <exception>

namespace {

void report(const QString &text)
{
    try {
        Dialogs::error(text);
    } catch (...) {
        // Without a way to show it there is nobody left to tell.
    }
}

} // namespace

void CallEdge::run(const std::function<void()> &body)
{
    try {
        body();
    } catch (const std::exception &error) {
        report(exceptionText(error));
    } catch (...) {
        report(QStringLiteral("Onbekende fout"));
    }
}
