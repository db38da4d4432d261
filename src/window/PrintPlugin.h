#pragma once

#include "print/PrintRequest.h"

#include <QString>

// What prints for "Afdrukken...". On Windows it is linked in, and the delay-load table loads
// Qt's print support DLL at the first call into it; elsewhere it is the print plugin beside
// the library (or program) this is linked into, loaded at the first print, so that the
// library itself needs no print support.
class PrintPlugin
{
public:
    // Its function; nullptr, with why not in failure, when it cannot be loaded.
    static PrintFunction load(QString &failure);
};
