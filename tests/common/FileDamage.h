#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <random>
#include <vector>

class TempDatabase;

// The journal a damaged file is left in.
enum class Journal { Rollback, Wal };

// A way a database file gets damaged, with the open error the engine gives for it.
struct FileDamage
{
    const char *name;
    std::function<void(TempDatabase &, QByteArray &)> damage;
    QString message; // %1: the database file

    static const std::vector<FileDamage> &all();
    // Puts the database in the journal, so that all of it is in the one file, damages the
    // file's bytes and returns them. A rollback journal is what switching to WAL rewrites
    // the header of; in WAL mode the raw connection is left closed (it would go on using the
    // pages it read before), to be opened again for reading.
    QByteArray applyTo(TempDatabase &db, Journal journal = Journal::Rollback) const;
};

QByteArray bytesOf(const QString &file);
// The database file's bytes followed by its WAL's, if any: what a write changes while a
// connection keeps the WAL open.
QByteArray storedBytesOf(const QString &file);
void writeBytes(const QString &file, const QByteArray &bytes);

// Damages of the pages of the gift lines and of the file header; they need a taxpayer with
// more lines than one page of the lines' index holds.
namespace LinePageDamage {
// Overwrites the first page of the stored gift table with noise.
void noiseOverTablePage(TempDatabase &db, QByteArray &bytes);
// Halves the number of keys on the first leaf of the lines' index: a plain read passes over
// the keys cut off without an error.
void halveIndexLeaf(TempDatabase &db, QByteArray &bytes);
// Points the header's free-page list at that leaf, which holds lines.
void freelistOnIndexLeaf(TempDatabase &db, QByteArray &bytes);
} // namespace LinePageDamage

// Where the pages of the lines begin: after the tables' and indexes' first pages.
qsizetype linePagesStart(TempDatabase &db);
// Flips `count` bits chosen at random from the byte at `from` on.
void flipRandomBits(QByteArray &bytes, qsizetype from, int count, std::mt19937 &random);
