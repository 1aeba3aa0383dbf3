-- Stay-put push switch: a yellow push button that latches in on the first push and comes out on
-- the second. 01 out (off), 02 latched in (on, a lock ring shows), 03 being pushed from off,
-- 04 being pushed from on (both fully in), 00 burnt out.
local S = require("switches")

return function(d, pic, row)
  local press = 0
  if pic == 2 then
    press = 5
  elseif pic == 3 or pic == 4 then
    press = 9
  end
  local cx, top = S.panelPushButton(d, row, press, S.YELLOW)
  -- The latch mark on the cap: a black ring, filled while latched in.
  local latched = (pic == 2 or pic == 3)
  d:ellipse(cx, top + 1, 8, 2, latched and "#202020" or nil, "#202020", 1)
  S.panelPushMarks(d, row, cx, pic == 3 or pic == 4, pic == 0)
end
