#pragma once

#include <QLibrary>
#include <QString>

class QWidget;

// The Giften library, loaded by name the way a foreign host loads it.
class GiftenLibrary
{
public:
    GiftenLibrary();

    bool isLoaded() const { return m_entry != nullptr; }
    QString errorString() const { return m_library.errorString(); }
    // Calls the entry for a taxpayer with the host window's handle and rectangle; returns
    // what the entry wrote through the result address.
    int call(int role, int taxpayerId, QWidget &hostWindow);

private:
    QLibrary m_library;
    QFunctionPointer m_entry = nullptr;
};
