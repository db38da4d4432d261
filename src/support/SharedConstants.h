/*
 * Fixes the names, paths, colours and texts that modules must agree on. A full registry path is
 * made by joining a year key and a sub-key, after which a value name selects the setting inside
 * it. No constant is built from another: the year is written out in aliases, dates, keys and
 * folders alike, so moving to a new year means changing each of them together. The strings are
 * inline, so all source files that include them share one object for each.
 */
#pragma once

#include <QRgb>
#include <QString>

// The constants shared by the modules of the product family, carried whole although this
// module reads only a few. Keys beginning with a backslash are paths from the root of the
// current user's hive; sub-keys are appended to a year key unchanged.

// Database aliases
inline const QString CurrentYearAlias = QStringLiteral("ZYL08");
// The last two digits follow PreviousYear, as those of CurrentYearAlias follow CurrentYearShort.
inline const QString PreviousYearAlias = QStringLiteral("ZYL07");

// Years
inline const QString PreviousYear = QStringLiteral("2007");
// Years are held as text, so they can be joined to names directly but need converting before any
// arithmetic.
inline const QString CurrentYear = QStringLiteral("2008");
inline const QString CurrentYearShort = QStringLiteral("08");
inline const QString CurrentYearApostrophe = QStringLiteral("'08");
inline const QString NextYear = QStringLiteral("2009");
// Has a space and no "Z", so it is a different folder name from the "\Zyl\Z2008" that the
// installation folders share.
inline const QString ProductYearFolder = QStringLiteral("\\Zyl 2008");

// First days of the quarters of the tax year
inline const QString FirstQuarterStart = QStringLiteral("01-01-2008");
// Day first, as in the long date format that ApplyRegionalFormats sets: this is 1 April. Read
// month first, it would silently become 4 January, since both are valid dates.
inline const QString SecondQuarterStart = QStringLiteral("01-04-2008");
inline const QString ThirdQuarterStart = QStringLiteral("01-07-2008");
inline const QString FourthQuarterStart = QStringLiteral("01-10-2008");

// Settings keys
inline const QString ProductSettingsKey = QStringLiteral("\\Software\\Zyl");
// Carries the leading backslash ReadRegInteger expects of a key. With WindowInfoKey appended it
// becomes "\Software\Zyl\Z2008\WindowInfo".
inline const QString YearSettingsKey = QStringLiteral("\\Software\\Zyl\\Z2008");
inline const QString PreviousYearSettingsKey = QStringLiteral("\\Software\\Zyl\\Z2007");
// Differs from YearSettingsKey only in "W" for "Z", so the same sub-keys can be appended to either
// without the settings mixing.
inline const QString WEditionSettingsKey = QStringLiteral("\\Software\\Zyl\\W2008");
inline const QString WEditionPreviousYearSettingsKey = QStringLiteral("\\Software\\Zyl\\W2007");
// Lies directly under the product key, without a year, so its path stays the same when the year
// changes.
inline const QString BackupSettingsKey = QStringLiteral("\\Software\\Zyl\\Backup");
// A sub-key despite its leading backslash: the backslash is the separator when it is appended, and
// the text is no full path by itself.
inline const QString LiveUpdateKey = QStringLiteral("\\LiveUpdate");
// The other way round from the keys above: no backslash in front and one at the end, so a name is
// appended without a separator. Adding one would double it.
inline const QString SecurityKey = QStringLiteral("Software\\Zyl\\Security\\");
inline const QString CertificatePathValue = QStringLiteral("CertificatePath");
// The stored name is Dutch while the constant's is English. Only the string matters to the
// registry: the constant can be renamed freely, but a changed string no longer finds values
// already saved.
inline const QString ActiveAdviserValue = QStringLiteral("ActieveConsulent");

// Window settings
inline const QString WindowInfoKey = QStringLiteral("\\WindowInfo");
// A value name, not a key, so it has no backslash and is passed as the second argument of
// ReadRegInteger. A misspelt name raises no error; it just yields the default.
inline const QString LeftValue = QStringLiteral("Left");
inline const QString TopValue = QStringLiteral("Top");
inline const QString WidthValue = QStringLiteral("Width");
inline const QString HeightValue = QStringLiteral("Height");
// Stored as 32 bits but needed as 16, so the value read goes through RangeCheckedSmallInt, which
// throws for 40000, for example.
inline const QString TabHeightValue = QStringLiteral("TabHeight");
inline const QString DontShowHintsValue = QStringLiteral("DontShowHints");

// Printer settings
inline const QString PrinterInfoKey = QStringLiteral("\\PrinterInfo");
inline const QString BiljettenValue = QStringLiteral("Biljetten");
inline const QString BrievenValue = QStringLiteral("Brieven");
inline const QString RapportenValue = QStringLiteral("Rapporten");
// Spelt with "Rapport", whereas the next name has "Rapporten"; neither can be derived from the
// other by adding or removing a prefix.
inline const QString UseRapportExtraValue = QStringLiteral("UseRapportExtra");
inline const QString RapportenExtraValue = QStringLiteral("RapportenExtra");
inline const QString RekeningenValue = QStringLiteral("Rekeningen");

// Report layout settings
inline const QString RapportInfoKey = QStringLiteral("\\RapportInfo");
inline const QString PosNawLeftValue = QStringLiteral("PosNawLeft");
inline const QString PosNawTopValue = QStringLiteral("PosNawTop");
inline const QString ColorTitelbalkValue = QStringLiteral("ColorTitelbalk");
inline const QString ColorNawbalkValue = QStringLiteral("ColorNawbalk");
inline const QString ColorTussenruimteValue = QStringLiteral("ColorTussenruimte");
// The digit is part of the name, and the Lijn names further down use the same numbers 1 to 3.
// Renumbering one set would break that match.
inline const QString ColorBalk1Value = QStringLiteral("ColorBalk1");
inline const QString ColorBalk2Value = QStringLiteral("ColorBalk2");
inline const QString ColorBalk3Value = QStringLiteral("ColorBalk3");
inline const QString PrintMargeBovenValue = QStringLiteral("PrintMargeBoven");
inline const QString PrintMargeOnderValue = QStringLiteral("PrintMargeOnder");
inline const QString PrintMargeLinksValue = QStringLiteral("PrintMargeLinks");
inline const QString PrintMargeRechtsValue = QStringLiteral("PrintMargeRechts");
inline const QString LijnTitelBalkValue = QStringLiteral("LijnTitelBalk");
inline const QString LijnNawBalkValue = QStringLiteral("LijnNawBalk");
inline const QString LijnTussenruimteValue = QStringLiteral("LijnTussenruimte");
inline const QString LijnBalk1Value = QStringLiteral("LijnBalk1");
inline const QString LijnBalk2Value = QStringLiteral("LijnBalk2");
inline const QString LijnBalk3Value = QStringLiteral("LijnBalk3");

// Adviser letterhead options
inline const QString ConsulentShowKantoornaam1Value = QStringLiteral("ConsulentShowKantoornaam1");
inline const QString ConsulentShowKantoornaam2Value = QStringLiteral("ConsulentShowKantoornaam2");
inline const QString ConsulentShowAdresValue = QStringLiteral("ConsulentShowAdres");
inline const QString ConsulentShowPostcodeValue = QStringLiteral("ConsulentShowPostcode");
inline const QString ConsulentShowWoonplaatsValue = QStringLiteral("ConsulentShowWoonplaats");
inline const QString ConsulentShowTelefoonValue = QStringLiteral("ConsulentShowTelefoon");
inline const QString ConsulentShowBankGiroValue = QStringLiteral("ConsulentShowBankGiro");
inline const QString ConsulentShowOBNummerValue = QStringLiteral("ConsulentShowOBNummer");
inline const QString ConsulentShowBeconValue = QStringLiteral("ConsulentShowBecon");
inline const QString ConsulentShowConsulentnaamValue = QStringLiteral("ConsulentShowConsulentnaam");
inline const QString ConsulentShowAfkortingValue = QStringLiteral("ConsulentShowAfkorting");
inline const QString ConsulentShowDoorkiesnrValue = QStringLiteral("ConsulentShowDoorkiesnr");
inline const QString ConsulentShowEmailValue = QStringLiteral("ConsulentShowEmail");
// The one name in this group that begins with "ConsulentPos"; code that builds names from the
// "ConsulentShow" prefix would not reach it.
inline const QString ConsulentPosKantoorgegValue = QStringLiteral("ConsulentPosKantoorgeg");

// Installation folders: all but the default one without a drive letter
inline const QString DefaultInstallFolder = QStringLiteral("C:\\Zyl\\Z2008\\");
// DefaultInstallFolder is this path with "C:" in front and a backslash behind. A file name can
// follow that one directly, but here and in the folders below it needs a separator first.
inline const QString InstallFolder = QStringLiteral("\\Zyl\\Z2008");
inline const QString ProgramFolder = QStringLiteral("\\Zyl\\Z2008\\Programma");
inline const QString DatabaseFolder = QStringLiteral("\\Zyl\\Z2008\\DataBase");
// Contains a space, as do some folders below, so the path must be quoted when it becomes part of a
// command line.
inline const QString EmptyDatabaseFolder = QStringLiteral("\\Zyl\\Z2008\\DataBase Leeg");
inline const QString OldDatabaseFolder = QStringLiteral("\\Zyl\\Z2008\\DataBase Oud");
inline const QString AdobeFolder = QStringLiteral("\\Zyl\\Z2008\\Adobe");
inline const QString TempFolder = QStringLiteral("\\Zyl\\Z2008\\Temp");
inline const QString DatabaseEngineFolder = QStringLiteral("\\Zyl\\Z2008\\Bde");
// Repeats the text of ProgramFolder, so moving that folder means editing this line too.
inline const QString PdfFolder = QStringLiteral("\\Zyl\\Z2008\\Programma\\Pdf");
inline const QString DocumentsFolder = QStringLiteral("\\Zyl\\Z2008\\Documenten");
inline const QString ToolsFolder = QStringLiteral("\\Zyl\\Z2008\\Tools");
inline const QString UserFolder = QStringLiteral("\\Zyl\\Z2008\\Gebruiker");
inline const QString PatchesFolder = QStringLiteral("\\Zyl\\Z2008\\Patches");
inline const QString DeferralFolder = QStringLiteral("\\Zyl\\Z2008\\Uitstel");
inline const QString EstimateFolder = QStringLiteral("\\Zyl\\Z2008\\Schatting");
// Sits beside the year folders instead of inside one, as BackupFolder does, so both paths stay the
// same from year to year.
inline const QString SharedDocumentsFolder = QStringLiteral("\\Zyl\\Documenten algemeen");
inline const QString WEditionFolder = QStringLiteral("\\Zyl\\W2008");
inline const QString WEditionProgramFolder = QStringLiteral("\\Zyl\\W2008\\Programma");
inline const QString WEditionDatabaseFolder = QStringLiteral("\\Zyl\\W2008\\Database");
inline const QString WEditionPmImportFolder = QStringLiteral("\\Zyl\\W2008\\PMImport");
inline const QString WEditionImportFolder = QStringLiteral("\\Zyl\\W2008\\Import");
inline const QString BackupFolder = QStringLiteral("\\Zyl\\Backup");
inline const QString BackupProgramFolder = QStringLiteral("\\Zyl\\Backup\\Programma");

// Colours of the tool bar and the menu
inline constexpr QRgb ToolBarColor = qRgb(0xA8, 0xA8, 0xA8);
// Equal to the red that error repair paints on a control, though defined separately: changing one
// leaves the other as it is.
inline constexpr QRgb ToolBarNoPartnerColor = qRgb(0xFF, 0x00, 0x00);
inline constexpr QRgb MenuColor = qRgb(0xFF, 0xFF, 0xFF);
// The arguments run red, green, blue, which makes this a blue; qRgb adds full opacity.
inline constexpr QRgb MenuIconBackColor = qRgb(0x00, 0x80, 0xC0);
inline constexpr QRgb MenuSelectColor = qRgb(0xAA, 0xE3, 0xFF);
inline constexpr QRgb MenuCheckedColor = qRgb(0xFF, 0x80, 0x00);

// Message texts
inline const QString UndoWithEscapeMessage = QStringLiteral(
    "Gebruik escape toets om ongedaan te maken ");
// The two closing line breaks are part of the text, so anything appended starts after an empty
// line.
inline const QString NotActiveYetMessage = QStringLiteral(
    "Nog niet actief\nCliënt wisselen kunt u in het hoofdprogramma \n\n");
// Only words: the limit is not available here as a number, so a check on amounts must keep its own
// value equal to it. The points separate thousands, as in ApplyRegionalFormats.
inline const QString MaximumAmountMessage = QStringLiteral("U kunt maximaal € 100.000.000 ingeven");
inline const QString SupportEmail = QStringLiteral("helpdesk@zyl.example");
