#include "controls/InstalledFace.h"

#include <QFontInfo>
#include <gtest/gtest.h>

namespace {

struct FaceCase
{
    // Becomes the end of the test's name, so it may hold only letters, digits and underscores.
    const char *name;
    QString family;
    QStringList standIns;
    QStringList families;
};

class InstalledFaceTest : public ::testing::TestWithParam<FaceCase>
{
};

// The fonts name the installed ones of the face and its stand-ins, in order (the design's face
// where none is), and show the face that Qt takes for the design's name with its stand-ins.
TEST_P(InstalledFaceTest, NamesTheInstalledFacesAndShowsTheSameFace)
{
    const FaceCase &c = GetParam();
    const InstalledFace face(c.family, c.standIns, QFont::SansSerif);
    EXPECT_EQ(face.families(), c.families);

    const QFont font = face.font(15, true);
    // Built by hand with the missing names left in, as the reference for Qt's own choice.
    QFont asked(c.family);
    asked.setFamilies(QStringList{c.family} + c.standIns);
    asked.setStyleHint(QFont::SansSerif);
    asked.setPixelSize(15);
    asked.setBold(true);
    // QFontInfo gives the face found, not the one requested, so the comparison holds even where no
    // name is installed.
    const QFontInfo shown(font);
    EXPECT_EQ(shown.family(), QFontInfo(asked).family());
    EXPECT_EQ(shown.pixelSize(), 15);
    EXPECT_TRUE(shown.bold());
}

// The second case asks for "dejavu sans mono" in lower case: it must be found regardless of case
// and keep the spelling given.
INSTANTIATE_TEST_SUITE_P(
    Cases, InstalledFaceTest,
    ::testing::Values(FaceCase{"FaceInstalled",
                               QStringLiteral("DejaVu Sans"),
                               {QStringLiteral("No Such Face"), QStringLiteral("DejaVu Serif")},
                               {QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Serif")}},
                      FaceCase{"StandInsInstalled",
                               QStringLiteral("No Such Face A"),
                               {QStringLiteral("No Such Face B"),
                                QStringLiteral("dejavu sans mono"), QStringLiteral("DejaVu Serif")},
                               {QStringLiteral("dejavu sans mono"),
                                QStringLiteral("DejaVu Serif")}},
                      FaceCase{"NoneInstalled",
                               QStringLiteral("No Such Face C"),
                               {QStringLiteral("No Such Face D")},
                               {QStringLiteral("No Such Face C")}}),
    [](const ::testing::TestParamInfo<FaceCase> &param) { return std::string(param.param.name); });

} // namespace
