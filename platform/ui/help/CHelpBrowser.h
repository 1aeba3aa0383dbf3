#pragma once
// A page view of the help books: reads "qthelp:" pages from the books, shows its own text for a
// page that is not there, and hands "zarvo-example:" links (the examples index and the e-textbook
// open practice examples with them) to the program.
#include <QTextBrowser>

#include <functional>
#include <string>

class CHelpBooks;

class CHelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    static constexpr const char* kExampleScheme = "zarvo-example";

    explicit CHelpBrowser(CHelpBooks* books, QWidget* parent = nullptr);

    // Called with the example's file name when an example link is followed.
    void SetExampleOpener(std::function<void(const std::string&)> opener) { m_exampleOpener = std::move(opener); }
    // Our own page for a missing one.
    static QString NotFoundPage(const QUrl& url);

    QVariant loadResource(int type, const QUrl& name) override;
    void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;

private:
    CHelpBooks* m_pBooks;
    std::function<void(const std::string&)> m_exampleOpener;
};
