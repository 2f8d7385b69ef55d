/*
 * Installs, at most once per application, a translator that loads Qt's French qtbase catalogue
 * from Qt's translations folder; when it cannot be loaded or installed, it warns and returns
 * false.
 */
#include "platform/qttranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace platform {

bool installQtTranslation(QCoreApplication& app)
{
    const QString name = QStringLiteral("qtbase_fr");
    // A translator with this name among the application's direct children means an earlier call
    // succeeded, so nothing is loaded again.
    if (app.findChild<QTranslator*>(name, Qt::FindDirectChildrenOnly))
        return true;
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto* translator = new QTranslator(&app);
    translator->setObjectName(name);
    if (!translator->load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                          folder) ||
        !QCoreApplication::installTranslator(translator)) {
        qWarning().noquote() << QStringLiteral("Traduction française de Qt introuvable dans %1 "
                                               "(paquet qt6-translations-l10n) : les textes de Qt "
                                               "restent en anglais")
                                    .arg(folder);
        // Deleted here because, as a child of the application, it would otherwise stay until the
        // end.
        delete translator;
        return false;
    }
    return true;
}

} // namespace platform
