/*
 * Starts poppler's programs one at a time and turns their output into text, a field value or an
 * image. A failure shows as an empty result, not as an error.
 */
#include "PopplerTools.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>

bool PopplerTools::available()
{
    for (const char *tool : {"pdftotext", "pdfinfo", "pdftoppm"}) {
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            return false;
    }
    return true;
}

QString PopplerTools::run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // After 30 seconds it returns what has been printed so far.
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString PopplerTools::text(const QString &pdf, int first, int last)
{
    QStringList arguments{QStringLiteral("-layout"), QStringLiteral("-enc"),
                          QStringLiteral("UTF-8"), QStringLiteral("-f"), QString::number(first)};
    if (last > 0)
        arguments << QStringLiteral("-l") << QString::number(last);
    // The dash sends the text to standard output, where run() reads it.
    arguments << pdf << QStringLiteral("-");
    QStringList lines;
    static const QRegularExpression spaces(QStringLiteral("[ \\t]+"));
    for (QString line : run(QStringLiteral("pdftotext"), arguments).split(QLatin1Char('\n'))) {
        line = line.replace(spaces, QStringLiteral(" ")).trimmed();
        if (!line.isEmpty())
            lines.append(line);
    }
    return lines.join(QLatin1Char('\n'));
}

QString PopplerTools::info(const QString &pdf, const QString &field)
{
    for (const QString &line : run(QStringLiteral("pdfinfo"), {pdf}).split(QLatin1Char('\n'))) {
        // The colon keeps a field from matching a longer name: "Pages" finds "Pages: 3" and gives
        // "3".
        if (line.startsWith(field + QLatin1Char(':')))
            return line.mid(field.size() + 1).trimmed();
    }
    return {};
}

QImage PopplerTools::render(const QString &pdf, int page, int dpi, const QString &png)
{
    QString root = png;
    // "a/page.png" becomes "a/page", so `png` has to end in ".png"; -singlefile keeps a page
    // number out of the name.
    root.chop(4); // pdftoppm adds ".png" itself
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-r"),
         QString::number(dpi), QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
         QString::number(page), pdf, root});
    return QImage(png);
}
