#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>

// A file written whole or not at all: the bytes go to a temporary file beside it, which
// replaces the file only once every write, the flush and the sync to disk succeeded. On any
// failure, or when dropped uncommitted, the old file stays as it was.
class WholeFile
{
public:
    explicit WholeFile(const QString &path);

    // The system's cause when the temporary file cannot be made, else empty.
    QString open();
    QIODevice &device() { return m_file; }
    // The system's cause when a write, the flush, the sync or the rename failed, else empty.
    QString commit();
    // Drops what was written.
    void cancel() { m_file.cancelWriting(); }

    // Writes the bytes as the file's whole contents; the system's cause on a failure.
    static QString write(const QString &path, const QByteArray &bytes);
    // "Fout bij opslaan van <path>" with the system's cause on a line of its own.
    static QString failureText(const QString &path, const QString &cause);

private:
    QString failed();

    QSaveFile m_file;
};
