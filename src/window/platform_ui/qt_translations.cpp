// Loading and installing Qt's Japanese translation, and removing it for English.
#include "platform_ui/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace {

// Qt's Japanese texts, loaded at the first switch to Japanese, and whether they are in use.
struct JapaneseQt {
    QPointer<QTranslator> translator;
    bool installed = false;
};

JapaneseQt& japaneseQt()
{
    static JapaneseQt state;
    return state;
}

} // namespace

bool UseQtTranslations(int lang)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return false;
    JapaneseQt& state = japaneseQt();
    QPointer<QTranslator>& translator = state.translator;
    if (!translator)
        state.installed = false; // the application that owned it is gone
    if (lang != 0) {
        if (state.installed)
            QCoreApplication::removeTranslator(translator);
        state.installed = false;
        return false;
    }
    if (state.installed)
        return true;
    if (!translator) {
        // Owned by the application, so it never outlives it.
        auto* loaded = new QTranslator(app);
        if (!loaded->load(QStringLiteral("qtbase_ja"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            delete loaded;
            return false;
        }
        translator = loaded;
    }
    state.installed = QCoreApplication::installTranslator(translator);
    return state.installed;
}
