/*
 * Puts the program's questions to the user through Qt dialogs. Message boxes translate the button
 * pressed back into a PromptAnswer, while the file and folder dialogs return the chosen path, or
 * nullopt when the user backs out. Strings are converted between std::string in UTF-8 and QString
 * on the way in and out. Each call blocks until its dialog is closed.
 */
#include "platform/ui/CQtUserPrompt.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

namespace {
QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

// Keeps the caller's order of filters. The open dialog joins this list into one string, the save
// dialog takes it as it is.
QStringList NameFilters(const std::vector<CFileFilter>& filters)
{
    QStringList list;
    for (const CFileFilter& f : filters)
        list << Q(MakeNameFilter(f));
    return list;
}
} // namespace

PromptAnswer CQtUserPrompt::MessageBox(const std::string& text, const std::string& caption, PromptButtons buttons,
                                       PromptIcon icon)
{
    QMessageBox box(m_pParent);
    box.setWindowTitle(Q(caption.empty() ? m_strDefaultCaption : caption));
    box.setText(Q(text));
    switch (icon) {
    case PromptIcon::none: box.setIcon(QMessageBox::NoIcon); break;
    case PromptIcon::information: box.setIcon(QMessageBox::Information); break;
    case PromptIcon::warning: box.setIcon(QMessageBox::Warning); break;
    case PromptIcon::error: box.setIcon(QMessageBox::Critical); break;
    case PromptIcon::question: box.setIcon(QMessageBox::Question); break;
    }
    // Boxes with a refusing button name it as the escape button, so that Escape or the close box
    // gives a defined answer.
    switch (buttons) {
    case PromptButtons::ok: box.setStandardButtons(QMessageBox::Ok); break;
    case PromptButtons::okCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    case PromptButtons::yesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setEscapeButton(QMessageBox::No); // closing the box is a refusal, never a yes
        break;
    case PromptButtons::yesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    }
    // exec() returns the standard button that was pressed, or the escape button when the box was
    // closed without one.
    switch (box.exec()) {
    case QMessageBox::Yes: return PromptAnswer::yes;
    case QMessageBox::No: return PromptAnswer::no;
    case QMessageBox::Ok: return PromptAnswer::ok;
    // A caller that offered only yes and no gets no cancel back: whatever is not a yes counts as
    // no there.
    default: return buttons == PromptButtons::yesNo ? PromptAnswer::no : PromptAnswer::cancel;
    }
}

std::optional<std::string> CQtUserPrompt::GetOpenFileName(const std::string& caption, const std::string& initialPath,
                                                          const std::vector<CFileFilter>& filters)
{
    // The static dialog expects its filters in one string separated by two semicolons, so filters
    // x and y arrive as "x;;y".
    QString path = QFileDialog::getOpenFileName(m_pParent, Q(caption), Q(initialPath), NameFilters(filters).join(";;"));
    if (path.isEmpty())
        return std::nullopt;
    return path.toStdString();
}

std::optional<std::string> CQtUserPrompt::GetSaveFileName(const std::string& caption, const std::string& initialPath,
                                                          const std::vector<CFileFilter>& filters,
                                                          const std::string& defaultExt)
{
    // Built as an object because the static getSaveFileName has no parameter for a default suffix.
    QFileDialog dialog(m_pParent, Q(caption), Q(initialPath));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(NameFilters(filters));
    if (!defaultExt.empty())
        dialog.setDefaultSuffix(Q(defaultExt));
    // The list is tested as well as the result, since first() may not be called on an empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // The dialog adds the default suffix only to a name without any dot; "plan." is completed here.
    return AddDefaultExtension(dialog.selectedFiles().first().toStdString(), defaultExt);
}

std::optional<std::string> CQtUserPrompt::GetFolderName(const std::string& caption, const std::string& initialFolder)
{
    QString dir = QFileDialog::getExistingDirectory(m_pParent, Q(caption), Q(initialFolder));
    if (dir.isEmpty())
        return std::nullopt;
    return dir.toStdString();
}
