/*
 * Turns an error of SQLite or PostgreSQL into a Dutch message: one plain sentence on the cause,
 * then a line break and the engine's own text. The codes of both engines are first mapped onto one
 * private list of causes, so the same trouble reads the same on either database. A code without a
 * mapping gets a general sentence, and the engine's text below it still carries the detail.
 */
#include "platform/db/EngineCause.h"

#include <sqlite3.h>

namespace {

enum class Cause {
    Busy,
    // Reached from PostgreSQL codes only; on SQLite a lock that stays taken is reported as Busy.
    LockTimeout,
    ReadOnly,
    DiskFull,
    NoFile,
    Permission,
    DiskError,
    Refused,
    Interrupted,
    Other
};

QString words(Cause cause)
{
    switch (cause) {
    case Cause::Busy:
        return QStringLiteral("De database is bezet door een andere gebruiker of een ander "
                              "programma; probeer het zo opnieuw.");
    case Cause::LockTimeout:
        return QStringLiteral("Een andere gebruiker houdt deze gegevens vast en het wachten "
                              "daarop duurde te lang; probeer het zo opnieuw.");
    case Cause::ReadOnly:
        return EngineCause::readOnly();
    case Cause::DiskFull:
        return QStringLiteral("De schijf van de database is vol.");
    case Cause::NoFile:
        return QStringLiteral("Het databasebestand of de map ervan is niet te openen.");
    case Cause::Permission:
        return QStringLiteral("U hebt geen rechten voor deze wijziging in de database.");
    case Cause::DiskError:
        return QStringLiteral("De schijf van de database gaf een fout bij lezen of schrijven.");
    case Cause::Refused:
        return QStringLiteral("De database weigert deze wijziging.");
    case Cause::Interrupted:
        return QStringLiteral("De bewerking in de database is afgebroken.");
    // Leaves the switch for the general sentence below it. Without a default label, a compiler can
    // warn about a new cause that has no words yet.
    case Cause::Other:
        break;
    }
    return QStringLiteral("De database meldt een fout.");
}

Cause ofSqlite(int resultCode)
{
    // An extended result code holds its primary code in the low byte: 2067, a broken unique
    // constraint, gives 19, which is SQLITE_CONSTRAINT.
    switch (resultCode & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Cause::Busy;
    case SQLITE_READONLY:
        return Cause::ReadOnly;
    case SQLITE_FULL:
        return Cause::DiskFull;
    case SQLITE_CANTOPEN:
        return Cause::NoFile;
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return Cause::Permission;
    case SQLITE_IOERR:
        return Cause::DiskError;
    case SQLITE_CONSTRAINT:
        return Cause::Refused;
    case SQLITE_INTERRUPT:
    case SQLITE_ABORT:
        return Cause::Interrupted;
    default:
        return Cause::Other;
    }
}

Cause ofPostgres(const QString &sqlState)
{
    const auto is = [&](const char *code) { return sqlState == QLatin1String(code); };
    const auto inClass = [&](const char *prefix) {
        return sqlState.startsWith(QLatin1String(prefix));
    };
    // The state a statement fails with when it waits longer than the lock_timeout set on opening
    // the connection.
    if (is("55P03"))
        return Cause::LockTimeout;
    // Deadlock, serialization failure and object in use: conflicts with other sessions that may be
    // gone on a new attempt.
    if (is("40P01") || is("40001") || is("55006"))
        return Cause::Busy;
    if (is("25006"))
        return Cause::ReadOnly;
    if (is("53100"))
        return Cause::DiskFull;
    if (is("42501"))
        return Cause::Permission;
    if (is("58030"))
        return Cause::DiskError;
    // Class 23 holds the integrity violations, such as 23505 for a duplicate key; P0001 is what
    // RAISE EXCEPTION in a database function gives by default.
    if (inClass("23") || is("P0001"))
        return Cause::Refused;
    if (is("57014"))
        return Cause::Interrupted;
    return Cause::Other;
}

QString told(Cause cause, const QString &engineText)
{
    // The engine's text is added unchanged; when it is empty the message ends in the line break.
    return words(cause) + QLatin1Char('\n') + engineText;
}

} // namespace

QString EngineCause::sqlite(int resultCode, const QString &sqliteText)
{
    return told(ofSqlite(resultCode), sqliteText);
}

QString EngineCause::postgres(const QString &sqlState, const QString &serverText)
{
    return told(ofPostgres(sqlState), serverText);
}

QString EngineCause::readOnly()
{
    return QStringLiteral("De database is alleen te lezen: wijzigingen worden niet opgeslagen.");
}
