#pragma once
// Where a drawing's page goes on the printable area of a sheet of paper: one rule for the
// schematic and the wiring editors' printing and their previews.
#include "platform/geometry/CGeometry.h"

// The page of the natural size (its size on the sheet at the print mapping's own scale, in the
// sheet's pixels) on a printable area of sheet pixels: kept at that size when it fits and the paper
// is not to be filled, else scaled as a whole to the sheet; with the paper to be filled and the
// aspect not kept, stretched over all of it. Centred on the sheet, or at its top left.
CRect PlacePageOnSheet(CSize natural, CSize sheet, bool fitPaper, bool keepAspect, bool centre);
