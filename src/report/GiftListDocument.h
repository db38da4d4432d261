#pragma once

#include "report/GiftList.h"

#include <QString>
#include <QTextDocument>

class QPagedPaintDevice;
class QTextCursor;

// The printed gift list, in Dutch: a title with the declarant, the date printed, the gift
// lines in a table whose column titles repeat on every page, then the sums, the threshold,
// the part above it and, for a taxpayer with a fiscal partner, the share and both parts.
class GiftListDocument
{
public:
    explicit GiftListDocument(const GiftList &list);
    GiftListDocument(const GiftListDocument &) = delete;
    GiftListDocument &operator=(const GiftListDocument &) = delete;

    static QString title(const GiftList &list);
    // Lays the list out on the device's pages, numbered at the foot.
    void print(QPagedPaintDevice &device) const;
    // Writes an A4 portrait PDF, replacing the file only when it is complete; the error's
    // text when that failed, else empty.
    QString savePdf(const QString &path) const;

    const QTextDocument &document() const { return m_document; }

private:
    void addHeading(QTextCursor &cursor) const;
    void addLines(QTextCursor &cursor) const;
    void addSums(QTextCursor &cursor) const;

    const GiftList m_list;
    QTextDocument m_document;
};
