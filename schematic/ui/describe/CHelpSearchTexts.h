#pragma once
// The Korean texts of the help window's search tab. Its query and result widgets come with the Qt
// help library, which writes its own English ("Search", "0 - 0 of 0 Hits") unless a translation
// is loaded; the program brings these few texts itself rather than depend on the system's
// translation files. Installed once into the application, it answers only for those widgets.
#include <QTranslator>

class CHelpSearchTexts : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }

    // Installs the texts into the running application, once; later calls do nothing.
    static void Install();
};
