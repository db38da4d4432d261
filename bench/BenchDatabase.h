#pragma once

#include <QString>

// A return database of a number of gift lines, 20 for each taxpayer, with a totals row per
// taxpayer, built once per size in a temporary folder with raw inserts in one transaction
// and named "BENCH<lines>" in an alias file of its own ($ZYL_ALIASES).
class BenchDatabase
{
public:
    static constexpr int linesPerTaxpayer = 20;

    static const BenchDatabase &withLines(int lines);

    const QString &alias() const { return m_alias; }
    const QString &file() const { return m_file; }
    int taxpayers() const { return m_taxpayers; }
    // A taxpayer ID for the n-th call, spread over the whole table.
    int taxpayerFor(long long call) const;

private:
    explicit BenchDatabase(int lines);
    void fill(int lines) const;

    QString m_alias;
    QString m_file;
    int m_taxpayers;
};
