-- Forward/reverse (drum) switch: a rotary handle over the marks "REV", "OFF" and "FWD" on its
-- front plate, the switch body with its terminals below. 01 handle upright (off), 02 turned right
-- (forward), 03 turned left (reverse), 00 burnt out. The screws are numbered 1 to 3 down the left
-- column and 4, 5 down the right one (terminal order): forward joins 1-2 and 3-4, reverse 1-4 and
-- 2-3; 5 is never joined.
local S = require("switches")
local parts = require("parts")

return function(d, pic, row)
  local cx, cy = 109, 94
  -- Switch body with the terminal rows.
  S.body(d, 36, 128, 146, 196, "#b4b6b0", 4)
  d:rect(44, 140, 22, 112, "#8e908a")
  d:rect(154, 180, 22, 68, "#8e908a")
  -- Front plate.
  S.body(d, 22, 2, 174, 132, "#3a3c40", 6)
  local rev = S.hotspot(row, 3, {32, 0, 49, 111})
  local off = S.hotspot(row, 1, {81, 0, 56, 111})
  local fwd = S.hotspot(row, 2, {137, 0, 45, 111})
  local marks = {{rev, "REV", -42, 3}, {off, "OFF", 0, 1}, {fwd, "FWD", 42, 2}}
  for _, m in ipairs(marks) do
    local h = m[1]
    local active = (pic == m[4]) or (pic == 0 and m[4] == 1)
    local colour = active and ((m[4] == 1) and "#f4f4f4" or S.YELLOW) or "#9a9a9a"
    parts.blocktext(d, h.x + h.w / 2, 15, m[2], colour)
    local tx, ty = S.polar(cx, cy, 64, m[3])
    local ux, uy = S.polar(cx, cy, 56, m[3])
    d:line(ux, uy, tx, ty, colour, 3)
  end
  S.arcArrow(d, cx, cy, 80, -20, -50, "#9a9a9a", 1)
  S.arcArrow(d, cx, cy, 80, 20, 50, "#9a9a9a", 1)
  local deg = 0
  if pic == 2 then
    deg = 42
  elseif pic == 3 then
    deg = -42
  end
  S.rotaryHandle(d, cx, cy, deg, 58, 22)
  for i, t in ipairs(row.terminals) do
    local left = t[1] < row.W / 2
    parts.blocktext(d, t[1] + (left and 22 or -22), t[2], tostring(i), parts.TEXT, 3)
  end
  if pic == 0 then
    S.damaged(d, 20, 2, 164, row.H - 6)
  end
end
