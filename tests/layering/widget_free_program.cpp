// A program of the widget-free folder libraries alone. Every object of those libraries is linked
// into it, so a use of Qt Widgets anywhere in them breaks this link; and the layering test reads
// what the program loads to check that Qt Widgets is not among it. It is never run by the tests.
#include "schematic/CCircuitDoc.h"
#include "schematic/commands/CUndoManager.h"

int main()
{
    CUndoManager undo;
    CCircuitDoc doc(&undo);
    return doc.StoreToBytes().empty() ? 1 : 0;
}
