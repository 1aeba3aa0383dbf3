#pragma once
// Printing an IL window's program and its print preview: the print dialog, the cover page, the
// variable list and the program pages drawn by the print renderers onto a print target.
class CILView;

// Runs the view's print (ILCommand 4005) or print preview (32778) command; false for other ids.
bool RunILPrintCommand(CILView& view, int nID);
