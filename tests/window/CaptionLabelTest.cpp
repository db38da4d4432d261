#include "window/CaptionLabel.h"
#include "window/WindowFonts.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

struct CaptionCase
{
    const char *text;
    int pixels;
    bool bold;
};

class CaptionLabelSize : public ::testing::TestWithParam<CaptionCase>
{
};

// A label of the same font and text, as Qt measures it.
QSize labelSize(const QFont &font, const QString &text)
{
    QLabel label(text);
    label.setFont(font);
    EXPECT_EQ(label.minimumSizeHint(), label.sizeHint());
    return label.sizeHint();
}

} // namespace

// The window sizes its captions to their text and lays the overview out by their widths: a
// caption asks for exactly the size a label of its font and text asks for, trailing spaces
// included, and follows a new font and a new text.
TEST_P(CaptionLabelSize, IsTheSizeALabelAsksFor)
{
    const CaptionCase &c = GetParam();
    const QFont font = WindowFonts::sansSerif(c.pixels, c.bold);
    CaptionLabel caption(QString::fromUtf8(c.text));
    caption.setFont(font);
    EXPECT_EQ(caption.sizeHint(), labelSize(font, caption.text()));
    EXPECT_EQ(caption.minimumSizeHint(), caption.sizeHint());

    const QFont larger = WindowFonts::sansSerif(c.pixels * 2, c.bold);
    caption.setFont(larger);
    EXPECT_EQ(caption.sizeHint(), labelSize(larger, caption.text()));
    caption.setText(caption.text() + QStringLiteral("Wx"));
    EXPECT_EQ(caption.sizeHint(), labelSize(larger, caption.text()));
}

INSTANTIATE_TEST_SUITE_P(Captions, CaptionLabelSize,
                         ::testing::Values(CaptionCase{"Aandeel Partner   ", 11, true},
                                           CaptionCase{"Giften ( periodiek )   ", 11, true},
                                           CaptionCase{"Aandeel belastingplichtige   ", 20, true},
                                           CaptionCase{"Totaal giften", 7, false},
                                           CaptionCase{"€ 1.234,50 ë", 15, false}));

// Content a caption does not measure itself is left to the label.
TEST(CaptionLabel, LeavesRichTextAndWrappedTextToTheLabel)
{
    const QFont font = WindowFonts::sansSerif(11, true);
    for (const bool wrap : {false, true}) {
        const QString text = wrap ? QStringLiteral("Een lange tekst die over meer regels loopt")
                                  : QStringLiteral("<b>Vet</b> en gewoon");
        CaptionLabel caption(text);
        caption.setFont(font);
        caption.setWordWrap(wrap);
        QLabel label(text);
        label.setFont(font);
        label.setWordWrap(wrap);
        EXPECT_EQ(caption.sizeHint(), label.sizeHint()) << text.toStdString();
        EXPECT_EQ(caption.minimumSizeHint(), label.minimumSizeHint()) << text.toStdString();
    }
}
