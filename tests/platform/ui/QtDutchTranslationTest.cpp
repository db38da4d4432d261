/*
 * Installs the Dutch translation, builds Qt's file dialog and compares the texts of its buttons
 * and labels; without the translation file the test is skipped.
 */
#include "platform/QtDutchTranslation.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTranslator>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Qt's own file dialog, as the export opens it, reads Dutch once the translation is in.
TEST(QtDutchTranslation, FileDialogReadsDutch)
{
    // Held to the end of the test: destroying a QTranslator takes it out of the application.
    const std::unique_ptr<QTranslator> translator(QtDutchTranslation::install());
    if (!translator)
        GTEST_SKIP() << "qtbase_nl.qm is not installed (Debian: qt6-translations-l10n)";
    QFileDialog dialog(nullptr, QStringLiteral("Exporteren naar CSV"));
    // A native dialog would have no Qt child widgets to find below.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);

    const auto *buttons = dialog.findChild<QDialogButtonBox *>();
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), "Annuleren");
    EXPECT_EQ(buttons->button(QDialogButtonBox::Save)->text(), "Op&slaan");
    // Looked up by the object names Qt gives its own labels.
    const struct
    {
        const char *label;
        const char *expected;
    } labels[] = {{"lookInLabel", "Zoeken in:"}, {"fileNameLabel", "Bestands&naam:"}};
    for (const auto &l : labels) {
        const auto *label = dialog.findChild<QLabel *>(l.label);
        ASSERT_NE(label, nullptr) << l.label;
        EXPECT_EQ(label->text(), l.expected) << l.label;
    }
}

} // namespace
