/*
 * Compares the size hint of a header using TitleHeaderStyle with that of a header using a plain
 * instance of the application's style. Both share one model and go through the same fonts and
 * titles.
 */
#include "window/TitleHeaderStyle.h"

#include <QApplication>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QStyleFactory>
#include <QTableView>
#include <gtest/gtest.h>

#include <memory>

namespace {

struct TitleStep
{
    const char *family;
    int pixels;
    const char *title;
};

QFont fontOf(const TitleStep &step)
{
    QFont font(QLatin1String(step.family));
    font.setPixelSize(step.pixels);
    return font;
}

} // namespace

// The titles keep the size the application's style gives them through every change of the
// header's font and texts, also back to a font measured before.
TEST(TitleHeaderStyle, TitlesSizedAsTheApplicationsStyleSizesThem)
{
    QStandardItemModel model(1, 3);
    QTableView titled;
    QTableView plain;
    titled.setModel(&model);
    plain.setModel(&model);
    auto *style = new TitleHeaderStyle(Qt::blue);
    // QWidget::setStyle takes no ownership, so the header is made the parent that deletes the
    // style.
    style->setParent(titled.horizontalHeader());
    titled.horizontalHeader()->setStyle(style);
    const std::unique_ptr<QStyle> base(QStyleFactory::create(QApplication::style()->name()));
    plain.horizontalHeader()->setStyle(base.get());

    // The third step repeats the first after a larger font; the fourth changes only the family,
    // the fifth goes back to Sans with a longer title.
    const TitleStep steps[] = {
        {"DejaVu Sans", 11, "CAT"},          {"DejaVu Sans", 20, "CAT"},
        {"DejaVu Sans", 11, "CAT"},          {"DejaVu Serif", 11, "CAT"},
        {"DejaVu Sans", 11, "OMSCHRIJVING"}, {"DejaVu Sans", 8, "BEDRAG"},
    };
    for (const TitleStep &step : steps) {
        model.setHeaderData(0, Qt::Horizontal, QLatin1String(step.title));
        titled.horizontalHeader()->setFont(fontOf(step));
        plain.horizontalHeader()->setFont(fontOf(step));
        // Only the titled table's column is widened, so its hint must also hold through a resize.
        titled.setColumnWidth(1, titled.columnWidth(1) + 1);
        EXPECT_EQ(titled.horizontalHeader()->sizeHint(), plain.horizontalHeader()->sizeHint())
            << step.family << " " << step.pixels << " " << step.title;
    }
}
