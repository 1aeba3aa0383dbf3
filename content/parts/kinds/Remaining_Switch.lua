-- Stay-put push switch: a yellow push button that latches in on the first push and comes out on
-- the second. 01 out (off), 02 latched in (on, a lock ring shows), 03 being pushed from off,
-- 04 being pushed from on (both fully in), 00 burnt out.
local S = require("switches")

return function(d, pic, row)
  local cx = row.W / 2
  S.panelSwitchBody(d, cx, 27, 52, {
    {y = 90, tag = "NC", left = 10, right = 60},
    {y = 125, tag = "NO", left = 10, right = 60},
  })
  local press = 0
  if pic == 2 then
    press = 5
  elseif pic == 3 or pic == 4 then
    press = 9
  end
  local top = S.pushHead(d, cx, 20, 66, 13, press, {colour = S.YELLOW})
  -- The latch mark on the cap: a black ring, filled while latched in.
  local latched = (pic == 2 or pic == 3)
  d:ellipse(cx, top + 1, 8, 2, latched and "#202020" or nil, "#202020", 1)
  if pic == 3 or pic == 4 then
    S.arrow(d, cx - 20, 0, cx - 20, 9, "#303030", 2, 4)
  end
  if pic == 0 then
    S.damaged(d, 2, 2, row.W - 4, row.H - 4)
  end
end
