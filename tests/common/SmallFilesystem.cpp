/*
 * Puts a tmpfs of limited size over a temporary folder and makes it fail on request, by filling it
 * or by remounting it read-only. The constructor settles m_mounted and the reason, and the
 * destructor undoes only a mount that succeeded.
 */
#include "SmallFilesystem.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

SmallFilesystem::SmallFilesystem(QByteArray size)
    : m_options("size=" + size)
{
    const QByteArray path = QFile::encodeName(m_dir.path());
    m_mounted = ::mount("tmpfs", path.constData(), "tmpfs", 0, m_options.constData()) == 0;
    if (!m_mounted)
        m_reason = QStringLiteral("no small filesystem to fill: mounting a tmpfs failed (%1)")
                       .arg(QString::fromLocal8Bit(std::strerror(errno)));
}

SmallFilesystem::~SmallFilesystem()
{
    // MNT_DETACH takes the mount out of the tree even while a file on it is still open, where a
    // plain unmount would fail as busy. m_dir is destroyed after this body, so its folder is
    // removed once the mount has gone.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
}

void SmallFilesystem::put(State state)
{
    if (state == State::Full)
        fill();
    else
        makeReadOnly();
}

const char *SmallFilesystem::name(State state)
{
    return state == State::Full ? "Full" : "ReadOnly";
}

void SmallFilesystem::fill()
{
    const int fd = ::open(QFile::encodeName(filePath(QStringLiteral("vol"))).constData(),
                          O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const char block[512] = {};
    while (fd >= 0 && ::write(fd, block, sizeof block) > 0) {
    }
    // What did not fill a whole block.
    while (fd >= 0 && ::write(fd, block, 1) > 0) {
    }
    if (fd >= 0)
        ::close(fd);
}

void SmallFilesystem::makeReadOnly()
{
    ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", MS_REMOUNT | MS_RDONLY,
            m_options.constData());
}
