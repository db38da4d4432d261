#pragma once

#include "platform/db/Money.h"

#include <QString>
#include <optional>

// An amount as a statement writes it: digits, then "." or "," and the decimals ("7,5",
// "203,", "000000000300.00", "8.85"). Only the header of Money is used: this library links
// no engine.
struct StatementAmount
{
    Money value;
    // Leading zeros dropped, a point, at least two decimals: "7.50", "203.00", "300.00".
    QString text;

    // Nothing for anything else, more than four decimals, or more than Money holds.
    static std::optional<StatementAmount> parse(const QString &written);
};
