#pragma once
// The environment's results pane (찾기 결과): the rows of the last project-wide find or cross
// reference, docked below the programs. It stays while the user works, so a result can be chosen
// after another, and after its program was closed. Choosing a row (a double click, or Enter on it)
// hands its program file and record to the main frame, which brings the program forward with the
// caret on that row, opening it when it is not open.
//
// Ownership: a child of the main window, which it is docked in.
#include "ileditor/vorbel/CVorbelProjectSearch.h"

#include <QDockWidget>

#include <functional>
#include <vector>

class QLabel;
class QListWidget;
class QListWidgetItem;

class CVorbelSearchResults : public QDockWidget {
public:
    using Chooser = std::function<void(const QString& path, std::int32_t record, const std::string& found)>;
    CVorbelSearchResults(QWidget* parent, Chooser chooser);

    // Shows the rows of a search over programs programs, the first row current, and gives the list
    // the keyboard.
    void ShowResults(const QString& title, const std::vector<CVorbelProjectSearch::Result>& results,
                     std::size_t programs);
    QListWidget* List() const { return m_pList; }

private:
    void Choose(QListWidgetItem* item);

    Chooser m_chooser;
    QLabel* m_pSummary = nullptr;
    QListWidget* m_pList = nullptr;
};
