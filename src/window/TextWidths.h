#pragma once

#include <QFont>
#include <QHash>
#include <QString>
#include <QStringList>

#include <utility>

// Text widths measured once per font and text and kept for a window's life: its layout is
// worked out again on every resize and change of a total, mostly with the same fonts and texts.
class TextWidths
{
public:
    int width(const QFont &font, const QString &text);
    int widest(const QFont &font, const QStringList &texts);
    // As TextRoom::widestAmount.
    int widestAmount(const QFont &font);

private:
    QHash<std::pair<QFont, QString>, int> m_widths;
    QHash<QFont, int> m_widestAmounts;
};
