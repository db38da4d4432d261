#pragma once

#include "statements/BankTransaction.h"

#include <QByteArray>
#include <QString>

// A bank statement file of either format, told apart by its content.
class StatementFile
{
public:
    // A year of a person's statements stays far below this.
    static constexpr qint64 MaxSize = 20 * 1024 * 1024;

    static StatementRead read(const QString &path);
    static StatementRead parse(const QByteArray &data);
};
