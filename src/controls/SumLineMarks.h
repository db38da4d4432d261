#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QString>

class QPainter;

// The marks of a written-out sum beside an edit, in its parent's coordinates: a horizontal
// line under the edit and a sign to its right on an opaque background.
class SumLineMarks
{
public:
    struct Settings
    {
        int lineAfstand; // pixels from the edit's bottom edge down to the line
        QString sign;
        int signSize;     // points
        int signHeight;   // pixels from the edit's bottom edge up to the sign's top
        QColor lineColor; // of the line and the sign
        int lineDikte;    // pen width; 0 is one pixel as 1 is
        QColor signBackground;
    };

    // The marks of an edit whose bounds in its parent are given.
    SumLineMarks(const QRect &bounds, const Settings &settings);

    void paint(QPainter &painter) const;
    // Every pixel the marks cover.
    QRegion area() const;

    bool operator==(const SumLineMarks &other) const = default;

private:
    QRect m_line;
    QColor m_color;
    QFont m_signFont;
    QPoint m_signTopLeft;
    QString m_sign;
    QColor m_signBackground;
};
