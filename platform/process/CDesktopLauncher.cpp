#include "platform/process/CDesktopLauncher.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeDatabase>
#include <QProcess>
#include <QStringList>
#include <QUrl>

namespace {

QStringList ToQt(const std::vector<std::string>& list)
{
    QStringList out;
    for (const auto& s : list)
        out << QString::fromStdString(s);
    return out;
}

bool HasScheme(const std::string& text)
{
    // A scheme of two letters or more: a single letter would be a drive ("C:\...").
    auto colon = text.find(':');
    if (colon == std::string::npos || colon < 2)
        return false;
    for (std::size_t i = 0; i < colon; ++i) {
        char c = text[i];
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                  (i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'));
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

bool CDesktopLauncher::StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                                    const std::string& workingFolder)
{
    if (program.empty())
        return false;
    QString folder = QString::fromStdString(workingFolder);
    if (folder.isEmpty())
        folder = QFileInfo(QString::fromStdString(program)).absolutePath();
    return QProcess::startDetached(QString::fromStdString(program), ToQt(arguments), folder);
}

std::string CDesktopLauncher::ToUrl(const std::string& pathOrUrl)
{
    if (HasScheme(pathOrUrl))
        return pathOrUrl;
    QString path = QDir::cleanPath(QFileInfo(QString::fromStdString(pathOrUrl)).absoluteFilePath());
    return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded).toStdString();
}

bool CDesktopLauncher::HasViewerFor(const std::string& path)
{
    // The desktop's opener hands a file to the application the desktop names for its type, and
    // fails quietly in a process of its own when there is none: asked first, so the caller can say
    // so. Without the desktop's tools there is no opener at all.
    const QString type = QMimeDatabase().mimeTypeForFile(QString::fromStdString(path)).name();
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), type});
    if (!query.waitForStarted(kViewerQueryMilliseconds) || !query.waitForFinished(kViewerQueryMilliseconds)) {
        query.kill();
        query.waitForFinished(kViewerQueryMilliseconds);
        return false;
    }
    return query.exitStatus() == QProcess::NormalExit && query.exitCode() == 0 &&
           !query.readAllStandardOutput().trimmed().isEmpty();
}

bool CDesktopLauncher::OpenDocument(const std::string& pathOrUrl)
{
    if (pathOrUrl.empty())
        return false;
    if (!HasScheme(pathOrUrl) && !HasViewerFor(pathOrUrl))
        return false;
    std::string url = ToUrl(pathOrUrl);
    // The desktop services need a GUI application; a console program asks the desktop's opener.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return QDesktopServices::openUrl(QUrl(QString::fromStdString(url), QUrl::StrictMode));
    return QProcess::startDetached(QStringLiteral("xdg-open"), {QString::fromStdString(url)});
}
