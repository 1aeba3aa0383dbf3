-- Floatless level sensor: the electrode holder with E1 (short), E2 and E3 (long) hanging into a
-- water tank, and the level buttons at the right. The pictures run against the states: 03 low
-- water (only E3 wet), 02 half full (E2 and E3), 01 full (all three), 00 burnt out.
local S = require("switches")
local parts = require("parts")

return function(d, pic, row)
  local up, down = S.hotspot(row, 0, {225, 102, 15, 15}), S.hotspot(row, 1, {225, 123, 15, 16})
  -- Tank (glass walls, open top).
  local tx, ty, tw, th = 8, 46, 208, 198
  local level = 205
  if pic == 2 then
    level = 150
  elseif pic == 1 then
    level = 96
  elseif pic == 0 then
    level = 205
  end
  d:rect(tx, level, tw, ty + th - level, "#7ab4e8")
  d:line(tx + 2, level, tx + tw - 2, level, "#3a78c0", 2)
  d:rect(tx, ty, 4, th, "#a8c0cc")
  d:rect(tx + tw - 4, ty, 4, th, "#a8c0cc")
  d:rect(tx, ty + th - 4, tw, 4, "#a8c0cc")
  -- Electrode holder with its three terminals.
  S.body(d, 100, 2, 84, 30, "#d6d2c4", 4)
  d:rect(104, 32, 76, 10, "#b0aca0", "#6a665a", 1)
  local rods = {{120, 110, "E1"}, {140, 165, "E2"}, {165, 220, "E3"}}
  for _, r in ipairs(rods) do
    d:rect(r[1] - 2, 42, 5, r[2] - 42, "#a0a4a8", "#505458", 1)
    d:rect(r[1] - 3, r[2] - 4, 7, 6, "#707478")
    parts.blocktext(d, r[1], r[2] + 9, r[3], S.TEXT)
  end
  d:text(20, 54, 60, 12, "WATER LEVEL", 8, "#3a5a7a", "l", true)
  -- Level buttons at their hotspots.
  S.body(d, up.x - 4, up.y - 8, up.w + 7, down.y + down.h - up.y + 16, "#3a3e46", 3)
  S.triangleButton(d, up, true, "#3a8ad8", "#103060", "#f0f0f8", 4)
  S.triangleButton(d, down, false, "#3a8ad8", "#103060", "#f0f0f8", 4)
  if pic == 0 then
    S.damaged(d, 8, 2, 210, 242)
  end
end
