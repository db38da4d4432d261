#pragma once

#include <QFont>
#include <QLabel>
#include <QSize>
#include <QString>

// A caption on one line, plain text: the size it asks for is its text's bounding box, as a
// label's, measured once for a font and text where a label lays its text out three times
// (its size, its smallest size and its one-line height, all the same for such a caption).
// Any other kind of label content is left to the label itself.
class CaptionLabel : public QLabel
{
public:
    using QLabel::QLabel;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    bool isPlainCaption() const;

    mutable QSize m_size;
    mutable QFont m_measuredFont;
    mutable QString m_measuredText;
};
