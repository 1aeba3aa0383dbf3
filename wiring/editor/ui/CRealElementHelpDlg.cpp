#include "wiring/editor/ui/CRealElementHelpDlg.h"

// Placeholder until the description window lands: an empty window.
CRealElementHelpDlg::CRealElementHelpDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("요소 설명"));
}

CRealElementHelpDlg::~CRealElementHelpDlg() = default;

void CRealElementHelpDlg::OpenFor(std::unique_ptr<CRealElementHelpDlg>& slot, QWidget* parent, CObj*)
{
    slot = std::make_unique<CRealElementHelpDlg>(parent);
    slot->show();
}

std::string CRealElementHelpDlg::KeyForKind(int, int)
{
    return "zv_no";
}
