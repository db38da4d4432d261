#pragma once

#include "TempDatabase.h"
#include "host/GiftenExport.h"

#include <QLibrary>
#include <QStringList>
#include <QWidget>

#include <functional>

// Stands in for the host: owns the return database, loads the built module library the way
// the host does, once for the process, calls its exported function and answers the message
// boxes the call shows. The library keeps its connection to the database between calls, so
// there is one database for the whole process.
class LibraryHost
{
public:
    static LibraryHost &instance();

    TempDatabase &database() { return m_database; }
    bool isLoaded() const { return m_entry != nullptr; }
    QString loadError() const { return m_library.errorString(); }

    // Calls GetPga_Giften; returns what it wrote through the result address. Once the gifts
    // window is shown, runs `work` on it (if given) and closes it with F12, as a user would.
    std::int32_t call(std::int32_t role, std::int32_t taxpayerId, std::uintptr_t hostWindow,
                      const std::int32_t *hostRect,
                      const std::function<void(QWidget &window)> &work = {});
    // The texts of the message boxes the last call showed, each answered with its first button.
    const QStringList &messages() const { return m_messages; }

private:
    LibraryHost();
    // True when a box was shown and answered.
    bool answerMessageBox();
    void workAndClose(const std::function<void(QWidget &window)> &work);

    TempDatabase m_database;
    QLibrary m_library;
    decltype(&GetPga_Giften) m_entry = nullptr;
    QStringList m_messages;
    enum class Work { NotStarted, Running, Done };
    Work m_work = Work::NotStarted;
};
