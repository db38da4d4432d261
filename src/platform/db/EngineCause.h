#pragma once

#include <QString>

// A failure of the database told in our own Dutch words first, the engine's own text kept
// on the line after them, for the common causes a person can do something about.
class EngineCause
{
public:
    // SQLite's result code (extended or primary) and its message.
    static QString sqlite(int resultCode, const QString &sqliteText);
    // The server's SQLSTATE and its message.
    static QString postgres(const QString &sqlState, const QString &serverText);
    // Said when the window opens on a database that cannot be written.
    static QString readOnly();
};
