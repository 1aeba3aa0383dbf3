#pragma once
// The program's own help window: the books' contents, their index and a full-text search beside
// the page. The shell opens the e-textbook and the examples index in it; example links in the
// pages open the practice example in the program.
#include <QWidget>

#include <functional>
#include <string>

class CHelpBooks;
class CHelpBrowser;
class QLineEdit;
class QTabWidget;

class CHelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit CHelpWindow(CHelpBooks* books, QWidget* parent = nullptr);

    // Opens the book ("\Library\Rorivav\Rorivav.chm" and the like) at its first page; false when the
    // book is not installed.
    bool OpenBook(const std::string& windowsSubPath);
    void SetExampleOpener(std::function<void(const std::string&)> opener);

    // Searches the books for the words and shows the hits; their number. Builds the search index
    // first when it is not there yet.
    int Search(const QString& words);
    // The index entries starting with the text; the first is shown.
    int ShowIndex(const QString& text);

    CHelpBrowser* GetBrowser() const { return m_pBrowser; }
    QTabWidget* GetSideTabs() const { return m_pTabs; }

private:
    // Waits until the search index is built and no indexing is under way.
    void WaitForSearchIndex();

    CHelpBooks* m_pBooks;
    CHelpBrowser* m_pBrowser = nullptr;
    QTabWidget* m_pTabs = nullptr;
    QLineEdit* m_pIndexFilter = nullptr;
    bool m_bIndexed = false;
    bool m_bIndexing = false;
    // Indexings started so far, to tell whether one began during a search.
    int m_nIndexings = 0;
};
