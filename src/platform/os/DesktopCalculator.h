#pragma once

#include <QStringList>

// The desktop's calculator. On Windows the system's Calc.exe, in the Windows folder and in
// its System32 folder, with window class "SciCalc". Elsewhere the first program found of the
// list in $ZYL_CALCULATORS (names looked up on PATH, or paths, separated by ':'), else of
// gnome-calculator:kcalc:galculator:xcalc; its window class is the program's file name.
namespace DesktopCalculator {

// The program files to start, in order; on Windows those in the Windows folder given.
QStringList programs(const QString &windowsFolder);
// The window classes of a calculator window.
QStringList windowClasses();

} // namespace DesktopCalculator
