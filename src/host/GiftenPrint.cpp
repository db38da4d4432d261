#include "print/Printing.h"

#include <QtGlobal>

// The print plugin's one entry: the library, linked without Qt's print support, loads the
// plugin from its own folder at the first "Afdrukken...".
extern "C" Q_DECL_EXPORT PrintRequest::Outcome giftenPrint(const PrintRequest &request)
{
    return Printing::run(request);
}
