/*
 * Gives the gift list its title and sends it to a paged device or into a PDF file. savePdf() opens
 * the file, runs the same print() on a PDF writer and ends with either cancel() or commit(),
 * depending on the painter's result.
 */
#include "report/GiftListDocument.h"

#include "platform/WholeFile.h"
#include "support/SharedConstants.h"

#include <QPdfWriter>

GiftListDocument::GiftListDocument(const GiftList &list)
    : m_list(list)
{
}

QString GiftListDocument::title(const GiftList &list)
{
    const QString name = list.taxpayerName;
    return QStringLiteral("Giften ") + CurrentYear
           + (name.isEmpty() ? QString() : QStringLiteral(" - ") + name);
}

GiftListPainter::Result GiftListDocument::print(QPagedPaintDevice &device,
                                                const Progress &progress) const
{
    // The painter calls progress without testing it, so an empty one is replaced by a function
    // that goes on every time.
    return GiftListPainter(m_list, device).paint(progress ? progress : [](qsizetype, qsizetype) {
        return true;
    });
}

QPageLayout GiftListDocument::a4Portrait()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(),
                       QPageLayout::Millimeter);
}

QString GiftListDocument::savePdf(const QString &path, const Progress &progress,
                                  const QPageLayout &layout) const
{
    WholeFile file(path);
    if (const QString error = file.open(); !error.isEmpty())
        return error;
    GiftListPainter::Result result;
    {
        // The writer uses the file's device, so its scope ends before the file is cancelled or
        // committed.
        QPdfWriter writer(&file.device());
        writer.setPageLayout(layout);
        writer.setTitle(title(m_list));
        writer.setCreator(QStringLiteral("Giften"));
        result = print(writer, progress);
    }
    // A stop is no error: it returns the same empty text as a finished file.
    if (result == GiftListPainter::Result::Stopped) {
        file.cancel();
        return {};
    }
    if (result == GiftListPainter::Result::NoDevice) {
        file.cancel();
        return QStringLiteral("PDF niet te maken");
    }
    return file.commit();
}
