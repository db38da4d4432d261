#pragma once

#include <QString>

// The return database of the window benchmarks, in a folder of the caller's with an alias file
// naming it "ZYL08": taxpayer 1 has 20 gift lines, taxpayer 2 has 2 000.
class WindowDatabase
{
public:
    static int taxpayerWith(int lines) { return lines == 20 ? 1 : 2; }
    static QString fileIn(const QString &dir);
    static QString aliasFileIn(const QString &dir);
    // Creates the database and the alias file in dir.
    static void create(const QString &dir);

private:
    static void fill(const QString &file);
};
