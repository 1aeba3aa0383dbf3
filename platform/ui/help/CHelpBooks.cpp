/*
 * Opens help books by their install paths and serves their pages through one help engine. The
 * constructor prepares the collection file, OpenBook turns a path into a registered namespace, and
 * FirstPage and PageData then work with that namespace or the addresses in it. The collection
 * stays on disk between runs, so a registration found there may come from an earlier one.
 */
#include "platform/ui/help/CHelpBooks.h"

#include "platform/settings/CInstallFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QHelpContentItem>
#include <QHelpContentModel>
#include <QHelpEngine>
#include <QHelpIndexModel>
#include <QHelpLink>
#include <QStandardPaths>
#include <QThread>

namespace {
CHelpBooks* g_pBooks = nullptr;
}

CHelpBooks* CHelpBooks::Instance()
{
    return g_pBooks;
}
void CHelpBooks::SetInstance(CHelpBooks* books)
{
    g_pBooks = books;
}

CHelpBooks::CHelpBooks(std::string installFolder, QString collectionFile) : m_strInstallFolder(std::move(installFolder))
{
    if (collectionFile.isEmpty()) {
        QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
        if (folder.isEmpty())
            folder = QDir::tempPath() + "/zarvo";
        collectionFile = folder + "/help/zarvo.qhc";
    }
    // The engine needs the folder to exist before it can create the collection file in it.
    QDir().mkpath(QFileInfo(collectionFile).absolutePath());
    m_pEngine = std::make_unique<QHelpEngine>(collectionFile);
    // Registering a book writes to the collection, so this has to be set before the engine is set
    // up.
    m_pEngine->setReadOnly(false);
    // The filter engine: with no filter chosen, the index, the contents and the search see every book.
    m_pEngine->setUsesFilterEngine(true);
    m_pEngine->setupData();
}

CHelpBooks::~CHelpBooks()
{
    // Another instance may have been set meanwhile; only this object's own pointer is cleared.
    if (g_pBooks == this)
        g_pBooks = nullptr;
    // The help engine builds its contents and its index in threads of its own, which read the
    // engine's data; destroying the engine under them reads and frees freed memory. Each build
    // takes milliseconds, so wait for both (bounded, in case one never ends).
    if (m_pEngine) {
        QHelpContentModel* contents = m_pEngine->contentModel();
        QHelpIndexModel* index = m_pEngine->indexModel();
        // At most 1000 waits of 5 ms, about five seconds for both builds together.
        for (int i = 0; i < 1000 && (contents->isCreatingContents() || index->isCreatingIndex()); ++i)
            QThread::msleep(5);
    }
}

// Compares the extension without regard to case, so "\Library\Rorivav\Rorivav.CHM" is looked up as
// "\Library\Rorivav\Rorivav.qch". Other names go to the install folder lookup unchanged.
std::string CHelpBooks::BookFile(const std::string& windowsSubPath) const
{
    std::string sub = windowsSubPath;
    if (sub.size() > 4) {
        std::string ext = sub.substr(sub.size() - 4);
        for (char& c : ext)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (ext == ".chm")
            sub = sub.substr(0, sub.size() - 4) + ".qch";
    }
    return CInstallFolder(m_strInstallFolder).ResolveInstallPath(sub);
}

QString CHelpBooks::OpenBook(const std::string& windowsSubPath)
{
    const QString file = QFileInfo(QString::fromStdString(BookFile(windowsSubPath))).absoluteFilePath();
    if (!QFileInfo(file).isFile())
        return {};
    const QString nameSpace = QHelpEngineCore::namespaceName(file);
    if (nameSpace.isEmpty())
        return {};
    if (m_pEngine->registeredDocumentations().contains(nameSpace)) {
        // Both sides are absolute paths. If they differ, the old entry has to go first, because a
        // namespace can be registered only once.
        if (m_pEngine->documentationFileName(nameSpace) == file)
            return nameSpace;
        m_pEngine->unregisterDocumentation(nameSpace);
    }
    if (!m_pEngine->registerDocumentation(file))
        return {};
    return nameSpace;
}

// Prefers a page named index.html, then the first HTML file the engine lists; the URL is empty
// when the book has none.
QUrl CHelpBooks::FirstPage(const QString& nameSpace)
{
    const QList<QUrl> files = m_pEngine->files(nameSpace, QString(), QStringLiteral("html"));
    for (const QUrl& url : files)
        if (url.path().endsWith(QStringLiteral("/index.html")))
            return url;
    return files.isEmpty() ? QUrl() : files.front();
}

QUrl CHelpBooks::ElementPage(const QString& page)
{
    // The result is not checked: the address is formed either way, and a missing book shows up as
    // a page without data.
    OpenBook(kElementBook);
    return QUrl(QStringLiteral("qthelp://%1/%2/%3").arg(kElementNamespace, kElementFolder, page));
}

QByteArray CHelpBooks::PageData(const QUrl& url)
{
    return m_pEngine->fileData(url);
}
