/*
 * Shows help pages and follows their links. Content of qthelp addresses comes from m_pBooks
 * through loadResource, while doSetSource intercepts example links before the browser would
 * navigate.
 */
#include "platform/ui/help/CHelpBrowser.h"

#include "platform/ui/help/CHelpBooks.h"

CHelpBrowser::CHelpBrowser(CHelpBooks* books, QWidget* parent) : QTextBrowser(parent), m_pBooks(books)
{
    // Links have to be opened by the browser itself, as that is what brings a click to
    // doSetSource.
    setOpenLinks(true);
    setOpenExternalLinks(false);
}

QString CHelpBrowser::NotFoundPage(const QUrl& url)
{
    return QStringLiteral("<html><body><h2>페이지를 찾을 수 없습니다</h2><p>이 설명 페이지는 도움말에 없습니다: %1</p>"
                          "<p>도움말 파일이 설치되어 있는지 확인하세요.</p></body></html>")
        .arg(url.fileName().toHtmlEscaped());
}

QVariant CHelpBrowser::loadResource(int type, const QUrl& name)
{
    if (name.scheme() == QLatin1String("qthelp") && m_pBooks) {
        const QByteArray data = m_pBooks->PageData(name);
        // Only a missing page gets the replacement text; a missing image or style sheet is
        // returned empty.
        if (data.isEmpty() && type == QTextDocument::HtmlResource)
            return NotFoundPage(name);
        if (type == QTextDocument::HtmlResource || type == QTextDocument::StyleSheetResource)
            return QString::fromUtf8(data);
        return data;
    }
    return QTextBrowser::loadResource(type, name);
}

void CHelpBrowser::doSetSource(const QUrl& name, QTextDocument::ResourceType type)
{
    if (name.scheme() == QLatin1String(kExampleScheme)) {
        // The example's plain file name only: nothing of the link may name another folder.
        const QString file = name.path().section('/', -1);
        if (m_exampleOpener && !file.isEmpty() && file != QLatin1String(".."))
            m_exampleOpener(file.toStdString());
        // Returning without the base call leaves the current page on display.
        return;
    }
    QTextBrowser::doSetSource(name, type);
}
