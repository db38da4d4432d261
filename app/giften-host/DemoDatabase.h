#pragma once

#include "platform/db/AliasFile.h"

#include <QString>

// The demo return: three taxpayers (one with a fiscal partner, one without, one with no gift
// lines and no totals row), gift lines in both categories, and a threshold for each taxpayer
// that has a totals row.
class DemoDatabase
{
public:
    // Makes sure the alias "ZYL08" names a database: when the alias file has none, creates
    // the demo database under the user's data folder and adds the alias. Returns the alias.
    static AliasInfo ensure();

private:
    static void fill(const QString &file);
};
