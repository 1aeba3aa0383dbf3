/*
 * Paints a schematic document into an enhanced metafile of the page's size and reports through the
 * result and the optional error text whether the file was made.
 */
#include "schematic/export/MetafileExport.h"

#include "platform/emf/CEmfPaintDevice.h"
#include "schematic/CCircuitDoc.h"

#include <QPainter>

bool ExportSchematicMetafile(CCircuitDoc& document, ISchematicView* view, const std::string& path, std::string* error)
{
    const CSize page = document.GetPageSize();
    // A page side of 0 or less becomes 1, so the device never gets an empty size.
    CEmfPaintDevice device(path, QSize(std::max(page.cx, 1), std::max(page.cy, 1)), kMetafileDescription);
    if (!device.IsOpen()) {
        if (error)
            *error = "the file could not be created";
        return false;
    }
    {
        // The inner block ends the painter before Finish completes the file.
        QPainter painter(&device);
        document.DrawObjects(painter, view);
    }
    return device.Finish(error);
}
