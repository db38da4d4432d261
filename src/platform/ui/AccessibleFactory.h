#pragma once

#include <QAccessible>

// Keeps a factory of accessible interfaces installed with Qt while at least one widget it
// serves lives: a library unloaded after its last widget leaves no factory of its code behind
// in Qt's list. Each widget's constructor calls acquire, its destructor release.
class AccessibleFactory
{
public:
    static void acquire(QAccessible::InterfaceFactory factory);
    static void release(QAccessible::InterfaceFactory factory);
};
