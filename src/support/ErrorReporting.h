#pragma once

#include "platform/Guard.h"

#include <exception>

class FocusedControl;

// Repairs an input error of the focused control (nullptr: none) quietly: a conversion or
// edit-mask error in a cell editor or a data edit clears its input and paints it red; with
// the data grid focused it clears the grid's cell editor and selected field and paints the
// editor red. True when the error is repaired and not to be shown.
bool RecoverInputError(const std::exception &error, FocusedControl *focus);

// The handler of every error that escapes the module's handlers, run at once: unless
// RecoverInputError repairs it, it gives the error box to show after the event, with the
// error's text under the application's title and a full stop added when its last character
// sorts after ".". A repaired error gives an empty report.
Guard::Report AppExceptionHandler(const std::exception &error, FocusedControl *focus);
