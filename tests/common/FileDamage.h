#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

class TempDatabase;

// A way a database file gets damaged, with the open error the engine gives for it.
struct FileDamage
{
    const char *name;
    std::function<void(TempDatabase &, QByteArray &)> damage;
    QString message; // %1: the database file

    static const std::vector<FileDamage> &all();
    // Moves the database to a rollback journal (so that all of it is in the one file and
    // switching it back to WAL would rewrite its header), damages the file's bytes and
    // returns them.
    QByteArray applyTo(TempDatabase &db) const;
};

QByteArray bytesOf(const QString &file);
