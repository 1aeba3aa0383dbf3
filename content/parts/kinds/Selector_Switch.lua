-- Selector switch: a black knob with a white pointer bar on a round bezel, turned between the
-- marks "0" (left) and "1" (right); NC and NO blocks behind. 01 at "0", 02 turned to "1",
-- 00 burnt out.
local S = require("switches")

return function(d, pic, row)
    local cx = row.W / 2
    S.panelSwitchBody(d, cx, 30, 56, {{y = 120, tag = "NC", left = 25, right = 80}, {y = 160, tag = "NO", left = 25, right = 80}})
    -- Bezel seen a little from above, the legend plate behind it.
    d:rect(4, 6, row.W - 8, 22, "#2a2a2a", "#101010", 1)
    local on = (pic == 2)
    d:text(6, 6, 18, 12, "0", 10, on and "#808080" or "#f4f4f4", "c", true)
    d:text(row.W - 24, 6, 18, 12, "1", 10, on and "#f4f4f4" or "#808080", "c", true)
    S.cylinder(d, cx, 18, 56, 8, "#383838", "#505050")
    -- The knob: a raised bar turned 45 degrees to the left ("0") or to the right ("1"),
    -- flattened a little because the face is seen from above.
    local deg = on and 45 or -45
    local bar = {cx - 5, 18 + 2, cx + 5, 18 + 2, cx + 5, 18 - 22, cx - 5, 18 - 22}
    local pts = S.turn(cx, 8, deg, bar)
    for i = 2, #pts, 2 do
        pts[i] = 12 + (pts[i] - 12) * 0.75
    end
    d:ellipse(cx, 12, 18, 10, "#202020", "#000000", 1)
    d:poly(pts, "#3a3a3a", "#000000", 1)
    -- The white pointer line along the bar.
    local px, py = S.polar(cx, 12, 15, deg)
    d:line(cx, 12, px, 12 + (py - 12) * 0.75, "#f4f4f4", 2)
    if pic == 0 then
        S.damaged(d, 2, 2, row.W - 4, row.H - 4)
    end
end
