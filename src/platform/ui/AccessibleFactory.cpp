/*
 * Counts the users of each factory, so that Qt is told to install it at the first acquire and to
 * remove it at the last release.
 */
#include "platform/ui/AccessibleFactory.h"

#include <QHash>

namespace {

QHash<QAccessible::InterfaceFactory, int> &users()
{
    static QHash<QAccessible::InterfaceFactory, int> counts;
    return counts;
}

} // namespace

void AccessibleFactory::acquire(QAccessible::InterfaceFactory factory)
{
    if (users()[factory]++ == 0)
        QAccessible::installFactory(factory);
}

void AccessibleFactory::release(QAccessible::InterfaceFactory factory)
{
    if (--users()[factory] == 0) {
        users().remove(factory);
        QAccessible::removeFactory(factory);
    }
}
