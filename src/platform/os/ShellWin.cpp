/*
 * Turns the shell requests into Win32 calls, with file paths given native separators first.
 */
#include "platform/os/Shell.h"

#include <QDir>

// windows.h first: shellapi.h builds on its types.
#include <windows.h>

#include <shellapi.h>

namespace {
// The pointer goes into the text's own buffer, so the text must outlive its use.
const wchar_t *wide(const QString &text)
{
    return reinterpret_cast<const wchar_t *>(text.utf16());
}
} // namespace

namespace Shell {

bool openFile(const QString &file)
{
    const QString native = QDir::toNativeSeparators(file);
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", wide(native), nullptr, nullptr, SW_SHOWNORMAL));
    // ShellExecuteW reports success as a value above 32; lower ones are error codes.
    return result > 32;
}

bool startProgram(const QString &program)
{
    const QString native = QDir::toNativeSeparators(program);
    // The quotes keep a path with spaces one argument. CreateProcessW may write into this buffer,
    // hence a modifiable string.
    QString commandLine = QLatin1Char('"') + native + QLatin1Char('"');
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(wide(native), reinterpret_cast<wchar_t *>(commandLine.data()), nullptr,
                        nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return false;
    // Closing the handles releases them here and leaves the program running.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

std::optional<WindowId> findTopLevelWindow(const QString &className)
{
    const HWND window = FindWindowW(wide(className), nullptr);
    if (!window)
        return std::nullopt;
    return reinterpret_cast<WindowId>(window);
}

void keepOnTop(WindowId window)
{
    // The flags make the zero position and size ignored.
    SetWindowPos(reinterpret_cast<HWND>(window), HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

QString windowsFolder()
{
    wchar_t buffer[199] = {};
    GetWindowsDirectoryW(buffer, 199);
    return QString::fromWCharArray(buffer);
}

} // namespace Shell
