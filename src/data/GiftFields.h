#pragma once

#include <QString>

// The fields of the six tables by the names the system gives them, written once: the tables'
// descriptions, the grid's columns and the lookups by name take them from here.
namespace GiftFields {

// Belplichtige
inline const QString CORRESP_NAAM = QStringLiteral("CORRESP_NAAM");
inline const QString P_NAAM = QStringLiteral("P_NAAM");
inline const QString FISCAAL_PARTNER = QStringLiteral("FISCAAL_PARTNER");

// Shared by several tables: the taxpayer, a line's number, who entered it
inline const QString ID = QStringLiteral("ID");
inline const QString NR = QStringLiteral("NR");
inline const QString AANGEVER = QStringLiteral("AANGEVER");

// Pga_Giften
inline const QString CAT = QStringLiteral("CAT");
inline const QString OMSCHRIJVING = QStringLiteral("OMSCHRIJVING");
inline const QString BEDRAG = QStringLiteral("BEDRAG");

// Pga_GiftenAlg
inline const QString AANDEELPARTNER = QStringLiteral("AANDEELPARTNER");

// Tot_Pga
inline const QString NORM_GIFTEN = QStringLiteral("NORM_GIFTEN");
inline const QString GIFTEN_PU = QStringLiteral("GIFTEN_PU");
inline const QString GIFTEN = QStringLiteral("GIFTEN");
inline const QString CALC_TOTAAL = QStringLiteral("CALC_TOTAAL");
inline const QString GIFTEN_AANDEELPAR = QStringLiteral("GIFTEN_AANDEELPAR");
inline const QString DR_GIFTEN = QStringLiteral("DR_GIFTEN");
inline const QString CALC_AANDEELBELPL = QStringLiteral("CALC_AANDEELBELPL");
inline const QString CALC_AANDEELPARTNER = QStringLiteral("CALC_AANDEELPARTNER");

// B_Totalen and P_Totalen
inline const QString PGA_GIFTEN = QStringLiteral("PGA_GIFTEN");

} // namespace GiftFields
