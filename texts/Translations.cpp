/*
 * Finds the user's languages in the environment and installs the first translation that loads.
 * WantedLanguages orders the candidates with Forms, and LoadTranslations tries each of them in
 * Folders through Install. The application object must exist first, as it gives the program's
 * folder and owns the translators.
 */
#include "texts/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace texts {

namespace {

// "de_DE.UTF-8@euro" -> "de_DE", "de"; nothing for English, which ends the
// search (as "C" and "POSIX" do).
QStringList Forms(QString name, bool& english)
{
    // Where the character is absent, indexOf gives -1 and left(-1) keeps the whole name.
    name = name.left(name.indexOf(QLatin1Char('@'))).left(name.indexOf(QLatin1Char('.')));
    if (name.isEmpty())
        return {};
    const QString language = name.left(name.indexOf(QLatin1Char('_')));
    if (language == QLatin1String("en") || name == QLatin1String("C") || name == QLatin1String("POSIX")) {
        english = true;
        return {};
    }
    return language == name ? QStringList{name} : QStringList{name, language};
}

QStringList Folders()
{
    const QString programs = QCoreApplication::applicationDirPath();
    return {programs + QStringLiteral("/../translations"), programs + QStringLiteral("/../share/cartwerk/translations"),
            QStringLiteral(CARTWERK_TRANSLATIONS_DIR)};
}

bool Install(const QString& file, const QStringList& folders)
{
    for (const QString& folder : folders) {
        // An installed translator lives as long as the application; one that failed is deleted at
        // once.
        auto* translator = new QTranslator(QCoreApplication::instance());
        if (translator->load(file, folder) && QCoreApplication::installTranslator(translator))
            return true;
        delete translator;
    }
    return false;
}

} // namespace

QStringList WantedLanguages()
{
    QStringList wanted;
    bool english = false;
    for (const QString& name : qEnvironmentVariable("LANGUAGE").split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        wanted += Forms(name, english);
        // English ends the search before LC_ALL and the others are read.
        if (english)
            return wanted;
    }
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString name = qEnvironmentVariable(variable);
        if (!name.isEmpty()) {
            wanted += Forms(name, english);
            // The first variable set decides, even if it yields no language.
            break;
        }
    }
    wanted.removeDuplicates();
    return wanted;
}

QString LoadTranslations()
{
    for (const QString& language : WantedLanguages()) {
        if (!Install(QStringLiteral("cartwerk_") + language, Folders()))
            continue;
        // The result is ignored, since Qt may have no texts for this language.
        Install(QStringLiteral("qtbase_") + language, {QLibraryInfo::path(QLibraryInfo::TranslationsPath)});
        return language;
    }
    return {};
}

} // namespace texts
