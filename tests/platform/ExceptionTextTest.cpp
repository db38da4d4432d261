/*
 * Checks that exceptionText gives back the message of the program's own exceptions and of standard
 * ones unchanged. Each case throws from a function, and the test catches it by reference to
 * std::exception, so the text has to be found through the base type.
 */
#include "platform/ExceptionText.h"
#include "CaseName.h"
#include "platform/db/EngineError.h"

#include <functional>
#include <stdexcept>

namespace {

const QString nonAscii = QStringLiteral("Bedrag € 1.234,50 is ongeldig");

struct TextCase
{
    std::string name;
    std::function<void()> thrower;
    QString text;
};

class ExceptionTextTest : public testing::TestWithParam<TextCase>
{
};

// Caught as a std::exception, as the guard, the error handler and the call's edge catch it.
TEST_P(ExceptionTextTest, GivesTheMessageAsWritten)
{
    try {
        GetParam().thrower();
        FAIL() << "nothing thrown";
    } catch (const std::exception &error) {
        EXPECT_EQ(exceptionText(error), GetParam().text);
    }
}

// The escaped bytes are the euro sign in UTF-8, so this case expects a standard exception's text
// to be read as UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Thrown, ExceptionTextTest,
    testing::Values(
        TextCase{"OwnException", [] { throw Exception(nonAscii); }, nonAscii},
        TextCase{"DerivedOwnException", [] { throw EngineError(nonAscii); }, nonAscii},
        TextCase{"StandardException",
                 [] { throw std::runtime_error("Bedrag \xE2\x82\xAC 1.234,50 is ongeldig"); },
                 nonAscii},
        TextCase{"StandardLibraryError", [] { throw std::out_of_range("index"); },
                 QStringLiteral("index")}),
    caseName<TextCase>);

} // namespace
