#pragma once

#include <QString>

// Qt's print support, which the module's library does not load with itself: on Windows the
// delay-load table loads its DLL at the first call into it; elsewhere the library is linked
// without it, and this loads it, its symbols global, so that the library's calls into it bind.
class PrintSupportLibrary
{
public:
    // Before the first call into Qt's print support; empty when it is loaded, else why not.
    static QString load();
};
