-- Cylindrical proximity sensor lying with its sensing face to the left: threaded barrel with two
-- lock nuts, the output LED at the rear, the cable to the brown, blue and black wires. 01 waiting
-- (nothing in front, LED dark), 02 detecting (a steel target in front of the face, LED lit),
-- 00 burnt out.
local S = require("switches")

return function(d, pic, row)
  local detecting = (pic == 2)
  local cy = 23
  local t = row.terminals
  S.sensorWires(d, 150, cy, t[1], t[2], t[4])
  -- Cable.
  d:rect(128, cy - 5, 24, 10, "#5a5a5a", "#2a2a2a", 1)
  -- Barrel with its thread.
  d:rect(32, cy - 14, 84, 28, S.CHROME, S.CHROMELO, 1)
  d:rect(32, cy - 13, 84, 6, S.CHROMEHI)
  for x = 34, 114, 3 do
    d:line(x, cy - 13, x + 2, cy + 13, "#8a9096", 1)
  end
  S.nut(d, 50, cy - 19, 9, 38)
  S.nut(d, 100, cy - 19, 9, 38)
  -- Sensing face.
  d:rect(26, cy - 13, 7, 26, "#2e5e9e", "#183058", 1)
  -- Rear body with the LED.
  d:rect(116, cy - 12, 14, 24, "#3a3a3a", "#1a1a1a", 1)
  S.led(d, 123, cy - 12, 4, S.ORANGE, detecting)
  local h = S.hotspot(row, -1, {0, 0, 26, 46})
  if detecting then
    -- A steel target plate in front of the face and the sensing field between.
    d:rect(h.x + 2, h.y + 2, 12, h.h - 4, "#9aa0a6", "#4a5056", 1)
    for y = h.y + 6, h.y + h.h - 6, 6 do
      d:line(h.x + 4, y, h.x + 12, y - 4, "#6a7076", 1)
    end
    d:arc(26, cy, 8, 16, 100, 160, S.ORANGE, 2)
    d:arc(26, cy, 4, 10, 100, 160, S.ORANGE, 1)
  else
    S.dashedRect(d, h.x + 2, h.y + 2, 12, h.h - 4, "#b0b0b0")
  end
  d:text(30, 44, 96, 12, "PROXIMITY", 8, "#606060", "c", true)
  if pic == 0 then
    S.damaged(d, 24, 2, 110, 48)
  end
end
