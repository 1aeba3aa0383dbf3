#pragma once
// The one entry through which the schematic view opens an element's setting dialogs
// (IElementView::RunElementDialog): it creates the dialog, loads it from the element, runs it
// modally and, after OK, stores the values back. Marking the document modified and repainting stay
// with the element's EditProperties, which asked for the dialog.
#include "model/ElementServices.h"

class CElectricObj;
class IElementNameLookup;
class IUserPrompt;
class QWidget;

// True when the user confirmed and the element now holds the dialog's values; false for Cancel,
// Esc or the close box, which leave the element unchanged. `names` answers the duplicate-name test
// of the property and setting dialogs (null: every name is free); `prompt` shows their messages.
bool RunElementDialog(ElementDialog dialog, CElectricObj& element, IElementNameLookup* names, IUserPrompt& prompt,
                      QWidget* parent = nullptr);
