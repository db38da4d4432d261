#include "platform/WholeFile.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

WholeFile::WholeFile(const QString &path)
    : m_file(path)
{
}

QString WholeFile::open()
{
    if (m_file.open(QIODevice::WriteOnly))
        return {};
#ifndef Q_OS_WIN
    // Qt's own text for a file or folder it may not write; the system tells why.
    const QFileInfo file(m_file.fileName());
    const QString target = file.exists() ? file.filePath() : file.path();
    if (::access(QFile::encodeName(target).constData(), W_OK) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
#endif
    return m_file.errorString();
}

// The buffered rest reaches the file only at the flush: its error (a full disk) has to be
// seen before the rename, which QSaveFile would otherwise do all the same.
QString WholeFile::commit()
{
    if (m_file.error() != QFileDevice::NoError || !m_file.flush())
        return failed();
#ifndef Q_OS_WIN
    if (::fsync(m_file.handle()) != 0) {
        const QString cause = QString::fromLocal8Bit(std::strerror(errno));
        m_file.cancelWriting();
        return cause;
    }
#endif
    return m_file.commit() ? QString() : m_file.errorString();
}

QString WholeFile::failed()
{
    const QString cause = m_file.errorString();
    m_file.cancelWriting();
    return cause;
}

QString WholeFile::write(const QString &path, const QByteArray &bytes)
{
    WholeFile file(path);
    QString error = file.open();
    if (error.isEmpty() && file.device().write(bytes) != bytes.size())
        error = file.failed();
    return error.isEmpty() ? file.commit() : error;
}

QString WholeFile::failureText(const QString &path, const QString &cause)
{
    return QStringLiteral("Fout bij opslaan van ") + QDir::toNativeSeparators(path)
           + QLatin1Char('\n') + cause;
}
