#include "window/CaptionLabel.h"

#include <QFontMetrics>
#include <QStyle>

namespace {

// The width a label gives its text to lay out on when it asks for its size.
constexpr int LayoutWidth = 2000;

} // namespace

bool CaptionLabel::isPlainCaption() const
{
    const bool plain = textFormat() == Qt::PlainText
                       || (textFormat() == Qt::AutoText && !Qt::mightBeRichText(text()));
    return plain && !wordWrap() && margin() == 0 && indent() <= 0 && frameWidth() == 0 && !buddy()
           && pixmap().isNull();
}

QSize CaptionLabel::sizeHint() const
{
    if (!isPlainCaption())
        return QLabel::sizeHint();
    ensurePolished();
    if (m_size.isValid() && m_measuredFont == font() && m_measuredText == text())
        return m_size.expandedTo(minimumSize());
    // As a label lays it out: left-aligned (centring would round), tabs expanded.
    const int align = QStyle::visualAlignment(layoutDirection(), alignment())
                      & ~(Qt::AlignVCenter | Qt::AlignHCenter);
    const QMargins margins = contentsMargins();
    const QRect room(0, 0, LayoutWidth - margins.left() - margins.right(), LayoutWidth);
    m_size = QFontMetrics(font()).boundingRect(room, align | Qt::TextExpandTabs, text()).size()
             + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
    m_measuredFont = font();
    m_measuredText = text();
    return m_size.expandedTo(minimumSize());
}

QSize CaptionLabel::minimumSizeHint() const
{
    return isPlainCaption() ? sizeHint() : QLabel::minimumSizeHint();
}
