-- Photoelectric sensor: a box body with its lens to the left, the indicator LEDs on top and the
-- cable to the brown, blue and black wires. 01 waiting (the red beam runs out into empty space,
-- output LED dark), 02 detecting (an object in the beam reflects it, output LED lit),
-- 00 burnt out.
local S = require("switches")

return function(d, pic, row)
  local detecting = (pic == 2)
  local cy = 24
  local t = row.terminals
  S.sensorWires(d, 162, cy, t[1], t[2], t[4])
  d:rect(134, cy - 5, 30, 10, "#5a5a5a", "#2a2a2a", 1)
  -- Body and its mounting bracket.
  S.body(d, 30, cy - 18, 106, 36, "#2a2e36", 4)
  d:rect(60, cy + 18, 46, 8, "#a0a4a8", "#505458", 1)
  -- Lens.
  d:rect(26, cy - 12, 8, 24, "#5a1010", "#200000", 1)
  d:rect(28, cy - 9, 3, 8, "#b04040")
  -- Indicator LEDs: green power (always on while the sensor waits), orange output.
  S.led(d, 110, cy - 8, 3, S.GREEN, pic ~= 0)
  S.led(d, 122, cy - 8, 3, S.ORANGE, detecting)
  d:text(40, cy - 6, 60, 14, "PHOTO", 10, "#d0d0d0", "c", true)
  local h = S.hotspot(row, -1, {0, 0, 25, 46})
  if detecting then
    -- A carton in the beam; the light goes out and comes back.
    d:rect(h.x + 1, h.y + 6, 16, h.h - 12, "#c8a070", "#6a4a20", 1)
    d:line(h.x + 1, h.y + 14, h.x + 16, h.y + 14, "#a07a48", 1)
    d:line(h.x + 18, cy - 3, 25, cy - 3, S.RED, 2)
    S.arrow(d, 25, cy + 3, h.x + 18, cy + 3, "#e06060", 1, 4)
  else
    S.dashed(d, 25, cy, 0, cy, S.RED, 2, 3)
  end
  if pic == 0 then
    S.damaged(d, 24, 2, 112, 48)
  end
end
