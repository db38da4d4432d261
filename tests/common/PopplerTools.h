#pragma once

#include <QImage>
#include <QString>

// Reads a PDF back with poppler's command-line tools, which a test skips without.
class PopplerTools
{
public:
    static bool available();
    // The text of the pages from `first` to `last` (0: to the end), every run of white space
    // as one space, each line of the page on its own line.
    static QString text(const QString &pdf, int first = 1, int last = 0);
    // pdfinfo's value of a field ("Pages", "Page size").
    static QString info(const QString &pdf, const QString &field);
    // One page rendered at the resolution into `png`, and read back.
    static QImage render(const QString &pdf, int page, int dpi, const QString &png);

private:
    static QString run(const QString &program, const QStringList &arguments);
};
