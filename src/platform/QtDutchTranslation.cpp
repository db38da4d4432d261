/*
 * Tries Qt's own folder before the one beside the program and stops at the first translation that
 * both loads and installs.
 */
#include "platform/QtDutchTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

QTranslator *QtDutchTranslation::install()
{
    const QString folders[] = {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                               QCoreApplication::applicationDirPath()
                                   + QStringLiteral("/translations")};
    auto *translator = new QTranslator(QCoreApplication::instance());
    for (const QString &folder : folders) {
        if (translator->load(QStringLiteral("qtbase_nl"), folder)
            && QCoreApplication::installTranslator(translator))
            return translator;
    }
    // Neither folder gave a translator, so no idle one stays behind as the application's child.
    delete translator;
    return nullptr;
}
