#pragma once

#include "TempDatabase.h"
#include "host/GiftenExport.h"

#include <QLibrary>
#include <QMainWindow>
#include <QPoint>
#include <QStringList>

#include <functional>

// Stands in for the host on a real display: the built library loaded the way the host loads
// it, once for the process, over one return database. A call hands the gifts window to
// `work` once it is shown and active, then closes it with F12. Message boxes are answered
// with real keys, each with the next answer set or else Return (the default button).
class DesktopHost
{
public:
    static DesktopHost &instance();

    TempDatabase &database() { return m_database; }
    bool isLoaded() const { return m_entry != nullptr; }
    QString loadError() const { return m_library.errorString(); }

    // The hive with the window settings of the next calls: lines such as "Width"=dword:400.
    void storeWindowSettings(const QStringList &values);
    void call(std::int32_t taxpayerId, QPoint hostCorner,
              const std::function<void(QMainWindow &window)> &work);
    void answerNextBox(const QString &key) { m_answers.append(key); }
    // Each box of the next call is shot before it is answered, as name-box1, name-box2...
    void shootBoxesAs(const QString &name) { m_shotName = name; }
    // The texts of the boxes the last call showed.
    const QStringList &boxes() const { return m_boxes; }

private:
    DesktopHost();
    void workAndClose(const std::function<void(QMainWindow &window)> &work);
    void answerBox();
    static QMainWindow *gifts();

    TempDatabase m_database;
    QLibrary m_library;
    decltype(&GetPga_Giften) m_entry = nullptr;
    QStringList m_answers;
    QStringList m_boxes;
    QString m_shotName;
    bool m_worked = false;
};
