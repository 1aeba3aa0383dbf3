-- Lever cam switch: the contact stack with its four terminals above, the square front plate with
-- the lever handle below. The lever points at "ON" (upper left) or "OFF" (upper right); while the
-- button is held it stands upright with an arrow to where it is going. 01 off, 02 turning to on,
-- 03 on, 04 turning to off, 00 burnt out.
local S = require("switches")
local parts = require("parts")

return function(d, pic, row)
  -- Contact stack seen from above: cam chambers between the terminal rows.
  S.body(d, 58, 6, 186, 116, "#c9c6ba", 4)
  for i = 0, 3 do
    d:rect(96 + i * 28, 14, 22, 100, "#b2afa2", "#8a877a", 1)
  end
  d:rect(62, 12, 28, 60, "#e0dccf", "#8a877a", 1)
  d:rect(212, 12, 28, 60, "#e0dccf", "#8a877a", 1)
  -- Front plate.
  local cx, cy = 150, 186
  S.body(d, 62, 124, 176, 122, "#2e3034", 6)
  local onDeg, offDeg = -45, 45
  local function mark(deg, text, lit)
    local x1, y1 = S.polar(cx, cy, 40, deg)
    local x2, y2 = S.polar(cx, cy, 50, deg)
    d:line(x1, y1, x2, y2, lit and S.YELLOW or "#a0a0a0", 3)
    local tx, ty = S.polar(cx, cy, 60, deg)
    parts.blocktext(d, tx, ty, text, lit and S.YELLOW or "#c8c8c8")
  end
  mark(onDeg, "ON", pic == 3)
  mark(offDeg, "OFF", pic == 1 or pic == 0)
  local deg = offDeg
  if pic == 3 then
    deg = onDeg
  elseif pic == 2 or pic == 4 then
    deg = 0
  end
  if pic == 2 then
    S.arcArrow(d, cx, cy, 46, -8, -36, S.YELLOW, 2)
  elseif pic == 4 then
    S.arcArrow(d, cx, cy, 46, 8, 36, S.YELLOW, 2)
  end
  d:ellipse(cx, cy, 22, 22, "#45474c", "#1a1a1a", 1)
  S.rotaryHandle(d, cx, cy, deg, 54, 20)
  if pic == 0 then
    S.damaged(d, 58, 6, 186, 238)
  end
end
