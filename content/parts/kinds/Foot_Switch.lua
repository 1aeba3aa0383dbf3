-- Foot switch seen from the side: a cast base with the ribbed pedal hinged at the rear, the cable
-- to its terminal block (C common, NC at rest, NO pressed). 01 pedal up, 02 pedal trodden down
-- (a shoe on it), 00 burnt out.
local S = require("switches")
local parts = require("parts")

return function(d, pic, row)
  local pressed = (pic == 2)
  -- Terminal block and cable.
  S.body(d, 212, 10, 34, 68, "#d6d2c4", 3)
  parts.blocktext(d, 219, 25, "C", S.TEXT)
  parts.blocktext(d, 219, 45, "NC", S.TEXT)
  parts.blocktext(d, 219, 65, "NO", S.TEXT)
  d:polyline({184, 74, 198, 74, 204, 44, 212, 44}, "#404040", 5)
  -- Base with rubber feet.
  d:rect(66, 84, 14, 8, "#1a1a1a")
  d:rect(164, 84, 14, 8, "#1a1a1a")
  d:poly({58, 86, 188, 86, 188, 56, 176, 44, 70, 44, 58, 56}, "#5a6878", "#2a3440", 1)
  d:line(62, 58, 184, 58, "#8a98a8", 1)
  d:text(90, 62, 70, 16, "FOOT SW", 10, "#e8e8e8", "c", true)
  -- The pedal, hinged at the rear (left).
  local hx, hy = 74, 44
  local frontY = pressed and 36 or 12
  local fx = 172
  d:poly({hx, hy - 4, fx, frontY - 4, fx + 4, frontY + 6, hx + 2, hy + 6}, "#3a3a3a", "#111111", 1)
  for i = 1, 7 do
    local t = i / 8
    local x = hx + (fx - hx) * t
    local y = hy + (frontY - hy) * t
    d:line(x - 3, y - 1, x + 3, y - 1, "#8a8a8a", 1)
  end
  d:ellipse(hx, hy + 2, 5, 5, S.CHROME, S.CHROMELO, 1)
  if pressed then
    -- A shoe treading the pedal down.
    d:rect(100, 0, 24, 7, "#2a3a5a", "#101a2a", 1)
    d:poly({98, 37, 168, 31, 172, 27, 164, 21, 146, 16, 130, 12, 124, 5, 100, 5, 96, 16}, "#5a3a22", "#2a1a0c", 1)
    d:line(98, 36, 168, 30, "#1a1a1a", 2)
    d:line(104, 9, 120, 9, "#8a6a4a", 1)
    S.arrow(d, 60, 4, 60, 30, "#303030", 2, 6)
  end
  if pic == 0 then
    S.damaged(d, 56, 4, 134, 88)
  end
end
