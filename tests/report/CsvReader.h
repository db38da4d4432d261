#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

// Reads ";"-separated rows back as a spreadsheet would: quoted fields may hold ";", line
// breaks and doubled quotes. Rows end with CR LF.
QList<QStringList> readCsv(const QByteArray &utf8);
