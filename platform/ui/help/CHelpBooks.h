#pragma once
// The program's help books, compiled Qt help files in the install folder: the element help book,
// the e-textbook and the examples index. One collection file in the user's cache folder lists
// them; a book is registered the first time it is opened, and again when the collection points
// at another copy of it (another install folder).
#include <QString>
#include <QUrl>

#include <memory>
#include <string>

class QHelpEngine;

class CHelpBooks {
public:
    // The books by the paths the program has always used for them; ".chm" names are read as the
    // ".qch" files that stand in for them.
    static constexpr const char* kElementBook = "\\LIBRARY\\chm\\zv-zarvo.chm";
    static constexpr const char* kTextbook = "\\Library\\Rorivav\\Rorivav.chm";
    static constexpr const char* kExamples = "\\Library\\Example_chm\\zv_example.chm";
    // The element help book's pages: qthelp://<namespace>/<folder>/<key>.html.
    static constexpr const char* kElementNamespace = "org.zarvo.elements";
    static constexpr const char* kElementFolder = "zv-zarvo";

    // collectionFile empty: "<cache folder>/help/zarvo.qhc".
    explicit CHelpBooks(std::string installFolder, QString collectionFile = {});
    ~CHelpBooks();
    CHelpBooks(const CHelpBooks&) = delete;
    CHelpBooks& operator=(const CHelpBooks&) = delete;

    QHelpEngine& Engine() { return *m_pEngine; }
    const std::string& GetInstallFolder() const { return m_strInstallFolder; }

    // The book's file in the install folder (".chm" read as ".qch").
    std::string BookFile(const std::string& windowsSubPath) const;
    // Registers the book when needed; its namespace, empty when the file is missing or unreadable.
    QString OpenBook(const std::string& windowsSubPath);
    // The first page of an opened book (its first contents entry).
    QUrl FirstPage(const QString& nameSpace);
    // A page of the element help book; the book is opened on first use.
    QUrl ElementPage(const QString& page);
    // The bytes of a page; empty when the page is not there.
    QByteArray PageData(const QUrl& url);

    // The one instance of the running program; null until set. Not owned.
    static CHelpBooks* Instance();
    static void SetInstance(CHelpBooks* books);

private:
    std::string m_strInstallFolder;
    std::unique_ptr<QHelpEngine> m_pEngine;
};
