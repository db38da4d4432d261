#pragma once

#include <exception>

class FocusedControl;

// Repairs an input error of the focused control (nullptr: none) quietly: a conversion or
// edit-mask error in a cell editor or a data edit clears its input and paints it red; with
// the data grid focused it clears the grid's cell editor and selected field and paints the
// editor red. True when the error is repaired and not to be shown.
bool RecoverInputError(const std::exception &error, FocusedControl *focus);

// The handler of every error that escapes the module's handlers: unless RecoverInputError
// repairs it, the error's text is shown in an error box under the application's title, with
// a full stop added when its last character sorts after ".".
void AppExceptionHandler(const std::exception &error, FocusedControl *focus);
