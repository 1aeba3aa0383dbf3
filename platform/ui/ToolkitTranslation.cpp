/*
 * Loads Qt's Korean texts into a translator owned by the application object.
 */
#include "platform/ui/ToolkitTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void InstallToolkitTranslation()
{
    // Installed once per application object, however often it is asked for.
    QCoreApplication* qt = QCoreApplication::instance();
    const QString name = QStringLiteral("ZarvoToolkitTranslation");
    // The named child doubles as the record of an earlier installation.
    if (!qt || qt->findChild<QTranslator*>(name, Qt::FindDirectChildrenOnly))
        return;
    auto* translator = new QTranslator(qt);
    translator->setObjectName(name);
    // A translator that fails to load is deleted, leaving no record, so a later call tries again.
    if (translator->load(QLocale(QLocale::Korean, QLocale::SouthKorea), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}
