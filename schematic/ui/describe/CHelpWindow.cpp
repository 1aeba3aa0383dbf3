#include "schematic/ui/describe/CHelpWindow.h"

#include "platform/ui/help/CHelpBooks.h"
#include "platform/ui/help/CHelpBrowser.h"
#include "schematic/ui/describe/CHelpSearchTexts.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QHelpSearchResultWidget>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

CHelpWindow::CHelpWindow(CHelpBooks* books, QWidget* parent) : QWidget(parent, Qt::Window), m_pBooks(books)
{
    setObjectName(QStringLiteral("HelpWindow"));
    // Before the search widgets are made, so that they come up in Korean.
    CHelpSearchTexts::Install();
    setWindowTitle(QStringLiteral("도움말"));
    resize(980, 680);
    QHelpEngine& engine = books->Engine();
    auto* splitter = new QSplitter(this);
    m_pTabs = new QTabWidget(splitter);
    m_pBrowser = new CHelpBrowser(books, splitter);
    splitter->addWidget(m_pTabs);
    splitter->addWidget(m_pBrowser);
    splitter->setSizes({260, 720});
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);

    m_pTabs->addTab(engine.contentWidget(), QStringLiteral("목차"));
    auto* indexPage = new QWidget;
    auto* indexLayout = new QVBoxLayout(indexPage);
    m_pIndexFilter = new QLineEdit(indexPage);
    m_pIndexFilter->setPlaceholderText(QStringLiteral("찾을 낱말"));
    indexLayout->addWidget(m_pIndexFilter);
    indexLayout->addWidget(engine.indexWidget());
    m_pTabs->addTab(indexPage, QStringLiteral("색인"));
    auto* searchPage = new QWidget;
    auto* searchLayout = new QVBoxLayout(searchPage);
    searchLayout->addWidget(engine.searchEngine()->queryWidget());
    searchLayout->addWidget(engine.searchEngine()->resultWidget(), 1);
    m_pTabs->addTab(searchPage, QStringLiteral("검색"));

    connect(engine.contentWidget(), &QHelpContentWidget::linkActivated, m_pBrowser,
            [this](const QUrl& url) { m_pBrowser->setSource(url); });
    connect(engine.indexWidget(), &QHelpIndexWidget::documentActivated, m_pBrowser,
            [this](const QHelpLink& link) { m_pBrowser->setSource(link.url); });
    connect(m_pIndexFilter, &QLineEdit::textChanged, this, [this](const QString& text) { ShowIndex(text); });
    QHelpSearchEngine* search = engine.searchEngine();
    connect(search, &QHelpSearchEngine::indexingStarted, this, [this] {
        m_bIndexing = true;
        ++m_nIndexings;
    });
    connect(search, &QHelpSearchEngine::indexingFinished, this, [this] {
        m_bIndexing = false;
        m_bIndexed = true;
    });
    connect(search->queryWidget(), &QHelpSearchQueryWidget::search, this,
            [this, search] { Search(search->queryWidget()->searchInput()); });
    connect(search->resultWidget(), &QHelpSearchResultWidget::requestShowLink, m_pBrowser,
            [this](const QUrl& url) { m_pBrowser->setSource(url); });
}

void CHelpWindow::SetExampleOpener(std::function<void(const std::string&)> opener)
{
    m_pBrowser->SetExampleOpener(std::move(opener));
}

bool CHelpWindow::OpenBook(const std::string& windowsSubPath)
{
    const QString nameSpace = m_pBooks->OpenBook(windowsSubPath);
    if (nameSpace.isEmpty())
        return false;
    const QUrl first = m_pBooks->FirstPage(nameSpace);
    if (first.isEmpty())
        return false;
    m_pBrowser->setSource(first);
    return true;
}

namespace {

// Runs the event loop for a short while, so that indexings scheduled by a timer, and the signals
// the indexing thread queued for this thread, come through.
void SettleEvents(int milliseconds)
{
    QEventLoop settle;
    QTimer::singleShot(milliseconds, &settle, &QEventLoop::quit);
    settle.exec();
}

} // namespace

int CHelpWindow::Search(const QString& words)
{
    QHelpSearchEngine* search = m_pBooks->Engine().searchEngine();
    // A search of an index that is being rewritten finds nothing. On a busy machine the indexing
    // thread's start can reach this thread only after the quiet spell below, so a search without
    // hits during which an indexing started is made again once that indexing is done (twice at most).
    for (int attempt = 0;; ++attempt) {
        WaitForSearchIndex();
        const int indexingsBefore = m_nIndexings;
        QEventLoop wait;
        connect(search, &QHelpSearchEngine::searchingFinished, &wait, &QEventLoop::quit);
        search->search(words);
        wait.exec();
        const int hits = search->searchResultCount();
        if (hits == 0 && attempt < 2)
            SettleEvents(100);
        if (hits > 0 || attempt == 2 || (m_nIndexings == indexingsBefore && !m_bIndexing)) {
            m_pTabs->setCurrentIndex(2);
            return hits;
        }
    }
}

void CHelpWindow::WaitForSearchIndex()
{
    QHelpSearchEngine* search = m_pBooks->Engine().searchEngine();
    // Registering a book schedules an indexing of its own, which restarts one under way, and the
    // indexing thread reports its start through a queued signal. So the search waits until an
    // indexing has finished and no other one has started within a short quiet spell after it.
    SettleEvents(50);
    if (!m_bIndexed && !m_bIndexing)
        search->reindexDocumentation();
    // At most a minute of waiting: a search of a half-built index beats a window that hangs.
    for (int waited = 0; waited < 60;) {
        while ((m_bIndexing || !m_bIndexed) && waited++ < 60) {
            QEventLoop wait;
            connect(search, &QHelpSearchEngine::indexingFinished, &wait, &QEventLoop::quit);
            // A bounded wait: the flags are checked again after it, whatever woke it.
            QTimer::singleShot(1000, &wait, &QEventLoop::quit);
            wait.exec();
        }
        SettleEvents(100);
        if (!m_bIndexing)
            break;
    }
}

int CHelpWindow::ShowIndex(const QString& text)
{
    QHelpIndexWidget* index = m_pBooks->Engine().indexWidget();
    // The keyword index is built on a thread after the books are registered; filter it once built.
    QHelpIndexModel* model = m_pBooks->Engine().indexModel();
    while (model && model->isCreatingIndex()) {
        QEventLoop wait;
        connect(model, &QHelpIndexModel::indexCreated, &wait, &QEventLoop::quit);
        QTimer::singleShot(1000, &wait, &QEventLoop::quit);
        wait.exec();
    }
    index->filterIndices(text);
    m_pTabs->setCurrentIndex(1);
    const int count = index->model() ? index->model()->rowCount() : 0;
    if (count > 0)
        index->setCurrentIndex(index->model()->index(0, 0));
    return count;
}
