/*
 * Answers repeated width questions from two hashes, one keyed by font and text, the other by font
 * alone; entries are never dropped while the object lives.
 */
#include "window/TextWidths.h"

#include "window/TextRoom.h"

#include <QFontMetrics>

#include <algorithm>

int TextWidths::width(const QFont &font, const QString &text)
{
    // The font is part of the key, so every pixel size tried in a search gets its own entry.
    const std::pair<QFont, QString> key{font, text};
    const auto found = m_widths.constFind(key);
    if (found != m_widths.constEnd())
        return *found;
    return m_widths.insert(key, QFontMetrics(font).horizontalAdvance(text)).value();
}

int TextWidths::widest(const QFont &font, const QStringList &texts)
{
    int result = 0;
    for (const QString &text : texts)
        result = std::max(result, width(font, text));
    return result;
}

int TextWidths::widestAmount(const QFont &font)
{
    const auto found = m_widestAmounts.constFind(font);
    if (found != m_widestAmounts.constEnd())
        return *found;
    return m_widestAmounts.insert(font, TextRoom::widestAmount(QFontMetrics(font))).value();
}
