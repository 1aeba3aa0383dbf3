#pragma once
// What a picture script is told about its kind, taken from the kind's row of the part table: the
// generator and the pictures' tests draw from the same row.
#include "content/parts/gen/CPartPictureScript.h"
#include "wiring/parts/PartKindTable.h"

inline SPartPictureRow ToPictureRow(const SPartKindRow& row)
{
    SPartPictureRow out;
    out.kind = row.kind;
    out.stem = row.stem;
    out.width = row.width;
    out.height = row.height;
    out.pictures = row.pictures;
    for (const SPartDeviceRow& device : row.devices) {
        SPartPictureRow::SDevice d;
        d.category = device.category;
        d.type = device.type;
        for (const SPartPoint& t : device.terminals) {
            d.terminals.emplace_back(t.x, t.y);
            out.terminals.emplace_back(t.x, t.y);
        }
        out.devices.push_back(std::move(d));
    }
    for (const SPartHotspotRow& h : row.hotspots)
        out.hotspots.push_back({h.id, h.type, h.insets[0], h.insets[1], row.width - h.insets[0] - h.insets[2],
                                row.height - h.insets[1] - h.insets[3]});
    return out;
}
