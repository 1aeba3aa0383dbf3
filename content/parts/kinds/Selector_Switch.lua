-- Selector switch: a black knob with a white pointer bar on a round bezel, turned between the
-- marks "0" (left) and "1" (right); NC and NO blocks behind. 01 at "0", 02 turned to "1",
-- 00 burnt out.
local S = require("switches")
local parts = require("parts")

return function(d, pic, row)
  local cx = row.W / 2
  S.panelSwitchBody(d, cx, 30, 56, {
    {y = 120, tag = "NC", left = 25, right = 80},
    {y = 160, tag = "NO", left = 25, right = 80},
  })
  -- Bezel seen a little from above, the legend plate behind it.
  d:rect(4, 6, row.W - 8, 22, "#2a2a2a", "#101010", 1)
  local on = (pic == 2)
  parts.blocktext(d, 15, 12, "0", on and "#808080" or "#f4f4f4")
  parts.blocktext(d, row.W - 15, 12, "1", on and "#f4f4f4" or "#808080")
  S.cylinder(d, cx, 18, 56, 8, "#383838", "#505050")
  -- The knob: a raised bar across the bezel turned 45 degrees to the left ("0") or to the right
  -- ("1"), flattened because the face is seen from above; the white pointer marks its upper end.
  local deg = on and 45 or -45
  local ky = 13
  d:ellipse(cx, ky, 22, 11, "#202020", "#000000", 1)
  local bar = S.turn(cx, ky, deg, {cx - 6, ky + 19, cx + 6, ky + 19, cx + 6, ky - 19, cx - 6, ky - 19})
  for i = 2, #bar, 2 do
    bar[i] = ky + (bar[i] - ky) * 0.55
  end
  d:poly(bar, "#6a6a6a", "#000000", 1)
  local px, py = S.polar(cx, ky, 17, deg)
  d:line(cx, ky, px, ky + (py - ky) * 0.55, "#f4f4f4", 3)
  if pic == 0 then
    S.damaged(d, 2, 2, row.W - 4, row.H - 4)
  end
end
