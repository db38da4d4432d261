#pragma once

#include "print/PrintRequest.h"

// The printer for one "Afdrukken...": only once a printer is installed is the list taken,
// then the printer asked for, A4 portrait unless the person chooses otherwise.
class Printing
{
public:
    static PrintRequest::Outcome run(const PrintRequest &request);

private:
    static bool askPrinter(QPrinter &printer, QWidget *window);
};
