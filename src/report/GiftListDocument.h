#pragma once

#include "report/GiftList.h"
#include "report/GiftListPainter.h"

#include <QPageLayout>
#include <QString>

class QPagedPaintDevice;

// The printed gift list, in Dutch: on every page the taxpayer's name and ID, the year, the
// declarant and "pagina x van y"; a title with the declarant, the date printed, the gift
// lines in a table whose column titles repeat on every page, then the sums, the threshold,
// the part above it, the periodic gifts in full and, for a taxpayer with a fiscal partner,
// the share and both parts.
class GiftListDocument
{
public:
    using Progress = GiftListPainter::Progress;

    explicit GiftListDocument(const GiftList &list);

    static QString title(const GiftList &list);
    // Lays the list out on the device's pages, page by page; progress hears of every page
    // and may stop it.
    GiftListPainter::Result print(QPagedPaintDevice &device, const Progress &progress = {}) const;
    // Writes a PDF (A4 portrait unless told), replacing the file only when it is complete;
    // the error's text when that failed, else empty. Stopped by progress, it leaves the file
    // as it was.
    QString savePdf(const QString &path, const Progress &progress = {},
                    const QPageLayout &layout = a4Portrait()) const;
    // Without margins: the painter keeps one of its own.
    static QPageLayout a4Portrait();

private:
    const GiftList m_list;
};
