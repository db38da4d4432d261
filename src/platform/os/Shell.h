#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// The desktop's shell: opening files, starting programs, top-level windows by class.
namespace Shell {

using WindowId = quintptr;

// Opens a file with the desktop's handler for it ("Open" on Windows; elsewhere the program
// in $ZYL_OPENER, else xdg-open, with the file as its one argument). False when the request
// could not be made; what the handler then does is not known.
bool openFile(const QString &file);
// Starts a program file with a normal window and no arguments; false when it did not start.
bool startProgram(const QString &program);
// A top-level window whose window class is className. Elsewhere than Windows: an X11 client
// of the window manager whose WM_CLASS name or class equals it without regard to case;
// nothing without an X11 display.
std::optional<WindowId> findTopLevelWindow(const QString &className);
// Keeps a window above the others without moving, sizing or activating it.
void keepOnTop(WindowId window);
// The Windows folder as the system reports it; the empty text elsewhere.
QString windowsFolder();

} // namespace Shell
