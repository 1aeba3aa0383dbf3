// Stand-ins until the editing commands are written.
#include "wiring/editor/CCommand_m.h"

void CCommand_m::OnCopy(CRealDoc* , IRealEditView* ) {}
void CCommand_m::OnCut(CRealDoc* , IRealEditView* ) {}
void CCommand_m::OnPaste(CRealDoc* , IRealEditView* ) {}
void CCommand_m::OnDelete(CRealDoc* , IRealEditView* ) {}
void CCommand_m::OnSelectAll(CRealDoc* , IRealEditView* ) {}
void CCommand_m::OnUndo(CRealDoc* , IRealEditView* ) {}
void CCommand_m::OnRedo(CRealDoc* , IRealEditView* ) {}
void CCommand_m::OnGroup(CRealDoc* , IRealEditView* ) {}
void CCommand_m::OnUngroup(CRealDoc* , IRealEditView* ) {}
void CCommand_m::BringToFrontSelection(CRealDoc* , IRealEditView* ) {}
void CCommand_m::SendToBackSelection(CRealDoc* , IRealEditView* ) {}
void CCommand_m::BringForwardSelection(CRealDoc* , IRealEditView* ) {}
void CCommand_m::SendBackwardSelection(CRealDoc* , IRealEditView* ) {}
void CCommand_m::RotateSelection(int , CRealDoc* , IRealEditView* ) {}
void CCommand_m::MoveSelection(int , int , CRealDoc* , IRealEditView* ) {}
void CCommand_m::SetLock(std::int32_t , CRealDoc* , IRealEditView* ) {}
void CCommand_m::ShowProperties(CRealDoc* , IRealEditView* ) {}
void CCommand_m::ShowDescription(CRealDoc* , IRealEditView* ) {}
void CCommand_m::OpenPageSetup(CRealDoc* , IRealEditView* ) {}
void CCommand_m::OpenPartList(CRealDoc* , IRealEditView* ) {}
void CCommand_m::SetSelLineWidth(std::int32_t , IRealEditView* ) {}
void CCommand_m::SetSelLineStyle(std::int32_t , IRealEditView* ) {}
void CCommand_m::SetSelLineColor(COLORREF , IRealEditView* ) {}
void CCommand_m::SetSelFillColor(COLORREF , IRealEditView* ) {}
void CCommand_m::SetSelFontFace(const std::string& , IRealEditView* ) {}
void CCommand_m::SetSelFontSize(const std::string& , IRealEditView* ) {}
void CCommand_m::SetSelTextColor(COLORREF , IRealEditView* ) {}
void CCommand_m::SetSelBold(std::int32_t , IRealEditView* ) {}
void CCommand_m::SetSelItalic(std::int32_t , IRealEditView* ) {}
void CCommand_m::SetSelUnderline(std::int32_t , IRealEditView* ) {}
void CCommand_m::CopySelection(CRealDoc* ) {}
void CCommand_m::PasteClipboard(CRealDoc* ) {}
void CCommand_m::CutSelection(CRealDoc* ) {}
void CCommand_m::DeleteSelection(CRealDoc* ) {}
void CCommand_m::SelectAll(CRealDoc* ) {}
CObj* CCommand_m::GroupSelection(CRealDoc* ) { return nullptr; }
void CCommand_m::UngroupSelection(CRealDoc* ) {}
void CCommand_m::ResetUndo(CRealDoc* ) {}
int CCommand_m::PushUndoSnapshot(CRealDoc* ) { return 0; }
void CCommand_m::PushAfterEdit(CRealDoc* ) {}
void CCommand_m::RestoreSnapshot(int , CRealDoc* ) {}
int CCommand_m::Undo(CRealDoc* ) { return 0; }
int CCommand_m::Redo(CRealDoc* ) { return 0; }
void CCommand_m::DrawSelection(QPainter& , IRealEditView* , CRealDoc* ) {}
void CCommand_m::ShowContextMenu(CPoint , IRealEditView* ) {}
