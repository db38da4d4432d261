/*
 * Hands out the linked-in print function; failure is left untouched.
 */
#include "print/Printing.h"
#include "window/PrintPlugin.h"

PrintFunction PrintPlugin::load(QString &)
{
    return &Printing::run;
}
