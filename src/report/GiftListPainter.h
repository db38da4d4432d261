#pragma once

#include "report/GiftList.h"

#include <QFont>
#include <QList>
#include <QPainter>
#include <QRectF>
#include <functional>
#include <memory>
#include <vector>

class QPagedPaintDevice;
class QTextLayout;

// Lays the gift list out page by page as it paints it, so time and memory follow the page,
// not the whole list: on every page the facts of whose list it is and "pagina x van y"; the
// heading, the lines in a bordered table whose shaded column titles repeat on every page it
// reaches, the sums. A row taller than a page is split between its text lines. The list is
// laid out twice, first to count the pages.
class GiftListPainter
{
public:
    // Lines laid out so far out of all of them, each line counting once for the page count
    // and once for the painting; false stops the painting.
    using Progress = std::function<bool(qsizetype done, qsizetype total)>;
    enum class Result { Painted, Stopped, NoDevice };

    GiftListPainter(const GiftList &list, QPagedPaintDevice &device);
    ~GiftListPainter();
    GiftListPainter(const GiftListPainter &) = delete;
    GiftListPainter &operator=(const GiftListPainter &) = delete;

    Result paint(const Progress &progress);

private:
    struct Cell
    {
        QString text;
        Qt::Alignment alignment = Qt::AlignLeft;
    };
    struct Columns
    {
        QList<qreal> widths; // parts of the page's width
        bool bordered = false;
        bool padded = true;
    };
    struct LaidCell
    {
        std::unique_ptr<QTextLayout> layout;
        qreal left = 0;
        qreal width = 0;
    };
    struct Row
    {
        std::vector<LaidCell> cells;
        qreal height = 0;
        qreal padding = 0;
        bool bordered = false;
        bool shaded = false;
    };

    qreal points(qreal pt) const;
    QFont font(qreal pointSize, bool bold = false) const;
    Row layRow(const Columns &columns, const QList<Cell> &cells, const QFont &font) const;
    void paragraph(const QString &text, const QFont &font);
    void gap(qreal height);
    void blankLine();
    void place(const Row &row);
    qreal cut(const Row &row, qreal from, qreal room) const;
    void drawSlice(const Row &row, qreal from, qreal to);
    bool layOut(const Progress &progress);
    bool tell(const Progress &progress, qsizetype lines) const;
    void startPage();
    void newPage();
    void finishPage();
    void paintHeading();
    bool paintLines(const Progress &progress);
    void paintSums();
    void sumRows(const QList<std::pair<QString, QString>> &rows, bool bold = false);

    const GiftList &m_list;
    QPagedPaintDevice &m_device;
    QPainter m_painter;
    QRectF m_body;
    qreal m_padding = 0;
    qreal m_y = 0;
    int m_page = 1;
    int m_pages = 0;         // known once the first pass counted them
    bool m_counting = false; // the first pass: laid out, nothing painted
    Row m_head;
    bool m_pageFresh = true;         // nothing but a repeated title row on the page yet
    const Row *m_titleRow = nullptr; // repeated on every new page while the lines go on
};
