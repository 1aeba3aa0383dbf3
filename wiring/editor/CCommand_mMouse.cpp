// TEMPORARY: empty stand-ins of the mouse handlers, so that the editing commands link before the
// mouse tools exist. The mouse tools replace this whole file.
#include "wiring/editor/CCommand_m.h"

void CCommand_m::OnLButtonDown(unsigned, CPoint, CRealDoc*, IRealEditView*) {}
void CCommand_m::OnMouseMove(unsigned, CPoint, CRealDoc*, IRealEditView*) {}
void CCommand_m::OnLButtonUp(unsigned, CPoint, CRealDoc*, IRealEditView*) {}
void CCommand_m::OnRButtonDown(unsigned, CPoint, CRealDoc*, IRealEditView*) {}
void CCommand_m::OnLButtonDblClk(unsigned, CPoint, CRealDoc*, IRealEditView*) {}
void CCommand_m::OnKey(int, CRealDoc*, IRealEditView*) {}
void CCommand_m::FinishWire(CRealDoc*, IRealEditView*) {}
void CCommand_m::CancelWire(CRealDoc*, IRealEditView*) {}
void CCommand_m::ConnectWireAt(CObj*, CPoint, CRealDoc*, IRealEditView*) {}
void CCommand_m::DropFromCatalogue(int, int, CRealDoc*, IRealEditView*) {}
void CCommand_m::PublishClipboard(const CCommand_m*) {}
void CCommand_m::ImportClipboard() {}
int CCommand_m::HitResizeHandle(CPoint, CObj*)
{
    return 0;
}
int CCommand_m::ComputeSegmentDirection(const CRealLine*, int)
{
    return 0;
}
CObj* CCommand_m::HitAt(CPoint, int, CRealDoc*, IRealEditView*)
{
    return nullptr;
}
void CCommand_m::DrawFeedback(QPainter&, IRealEditView*, CRealDoc*) {}
