-- Three-position toggle switch with a centre off: 01 lever upright (centre, all open),
-- 03 lever to the left (left position), 02 lever to the right (right position), 00 burnt out.
local S = require("switches")

return function(d, pic, row)
  local cx = 37
  local deg = 0
  if pic == 3 then
    deg = -38
  elseif pic == 2 then
    deg = 38
  end
  S.toggleSwitch(d, cx, 42, 9, 56, 102, deg, 38)
  -- Position marks on the mounting plate.
  d:text(0, 44, 14, 10, "◀", 8, (pic == 3) and S.RED or "#a0a0a0", "c", true)
  d:text(row.W - 14, 44, 14, 10, "▶", 8, (pic == 2) and S.RED or "#a0a0a0", "c", true)
  d:rect(0, 102, row.W, 16, "#7a5a2a", "#4a3414", 1)
  if pic == 0 then
    S.damaged(d, 2, 2, row.W - 4, row.H - 4)
  end
end
