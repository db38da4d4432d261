#pragma once

#include <QString>
#include <QTemporaryDir>

// A tmpfs of a few kilobytes (or of the size given, as mount takes it: "1m") mounted on a
// temporary folder while the object lives: a disk that can be filled up or made read-only. Mounting takes root; where it fails, reason()
// says why and the test skips.
class SmallFilesystem
{
public:
    enum class State { Full, ReadOnly };

    explicit SmallFilesystem(QByteArray size = "64k");
    ~SmallFilesystem();
    SmallFilesystem(const SmallFilesystem &) = delete;
    SmallFilesystem &operator=(const SmallFilesystem &) = delete;

    bool mounted() const { return m_mounted; }
    QString reason() const { return m_reason; }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

    // Fills every byte that is left, or remounts it read-only.
    void put(State state);
    static const char *name(State state);

private:
    void fill();
    void makeReadOnly();

    QTemporaryDir m_dir;
    QByteArray m_options;
    bool m_mounted = false;
    QString m_reason;
};
