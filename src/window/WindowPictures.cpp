/*
 * Draws small pictures with QPainter and keeps them in QPixmapCache under fixed keys. Each getter
 * gives cached() its key and a draw function, which runs only when the cache has no entry, so an
 * evicted picture is drawn again. Pixmaps need a running QGuiApplication, so no getter may be
 * called before there is one.
 */
#include "window/WindowPictures.h"

#include <QBitmap>
#include <QPainter>
#include <QPixmapCache>
#include <QPolygon>

namespace {

const QColor blue(0x00, 0x00, 0xFF);
const QColor olive(0x80, 0x80, 0x00);

QPixmap filled(int width, int height, const QColor &color)
{
    QPixmap pixmap(width, height);
    pixmap.fill(color);
    return pixmap;
}

void drawRecyclingArrow(QPainter &p)
{
    p.setPen(QPen(blue, 2));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock: this
    // runs from 30 to 310 degrees and leaves the gap at the right, with the arrowhead at its upper
    // end.
    p.drawArc(QRect(11, 14, 10, 10), 30 * 16, 280 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(blue);
    p.drawPolygon(QPolygon({QPoint(19, 12), QPoint(23, 17), QPoint(17, 18)}));
}

QPixmap drawEuro()
{
    QPixmap pixmap = filled(44, 32, Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(blue, 3));
    // From 50 to 310 degrees, so the sign is open at the right.
    p.drawArc(QRect(13, 5, 20, 22), 50 * 16, 260 * 16);
    p.drawLine(9, 13, 24, 13);
    p.drawLine(9, 18, 23, 18);
    return pixmap;
}

QPixmap drawWasteBasket()
{
    QPixmap pixmap = filled(32, 32, olive);
    {
        QPainter p(&pixmap);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(0xC0, 0xC0, 0xC0));
        p.drawPolygon(QPolygon({QPoint(6, 7), QPoint(26, 7), QPoint(23, 29), QPoint(9, 29)}));
        p.setBrush(QColor(0x80, 0x80, 0x80));
        p.drawRect(4, 4, 24, 3);
        drawRecyclingArrow(p);
    }
    // The painter's block has to end first, as Qt leaves setMask() undefined on a pixmap being
    // painted. Only exact olive turns transparent; antialiased edges would keep an olive fringe.
    pixmap.setMask(pixmap.createMaskFromColor(olive));
    return pixmap;
}

QPixmap drawCalculator()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(0x00, 0xFF, 0xFF));
    p.drawRect(6, 2, 20, 28);
    p.setBrush(QColor(0xFF, 0xFF, 0x00));
    p.drawRect(9, 5, 14, 6);
    p.setBrush(QColor(0x00, 0x80, 0x80));
    // The last key starts at x 9 + 2 * 5 = 19 and y 14 + 3 * 4 = 26, still inside the body.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 3; ++column)
            p.drawRect(9 + column * 5, 14 + row * 4, 3, 2);
    return pixmap;
}

QPixmap drawPijl()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(0xFF, 0xFF, 0x00));
    p.drawPolygon(QPolygon({QPoint(3, 1), QPoint(14, 8), QPoint(3, 15)}));
    p.end();
    return pixmap;
}

// Drawn once per process while the cache keeps it.
QPixmap cached(const QString &key, QPixmap (*draw)())
{
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        pixmap = draw();
        QPixmapCache::insert(key, pixmap);
    }
    return pixmap;
}

} // namespace

QPixmap WindowPictures::euroGlyph()
{
    return cached(QStringLiteral("giften-euro"), drawEuro);
}

QPixmap WindowPictures::wasteBasketGlyph()
{
    return cached(QStringLiteral("giften-waste-basket"), drawWasteBasket);
}

QPixmap WindowPictures::calculatorGlyph()
{
    return cached(QStringLiteral("giften-calculator"), drawCalculator);
}

QIcon WindowPictures::pijlIcon()
{
    return QIcon(cached(QStringLiteral("giften-pijl"), drawPijl));
}
