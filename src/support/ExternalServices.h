#pragma once

#include <QString>

// Opens the help file "Zyl.chm" beside the running executable with the desktop's handler.
// Nothing is reported when it is missing or cannot be opened.
void ShowHelpFile();

// kind "Calculator" starts the desktop's calculator; for every kind a calculator window that
// is open is kept on top; "EuroCalc" opens "Calculator.exe" in the current working directory
// with the desktop's handler. Failed starts go unreported; an error raised while launching
// shows "Fout bij uitvoeren" in an error box.
void LaunchCalculator(const QString &kind);

// The Windows folder as the system reports it; the empty text where there is none.
QString GetWindowsFolder();

// The directory of a database alias; the empty text for an alias that is not known.
QString GetAliasPath(const QString &alias);
