-- Illuminated push switch: a red lens cap with a lamp behind it, an NC and an NO block and the
-- lamp holder (X1, X2). 01 released (lens dark), 02 pressed (cap in, lamp lit), 00 burnt out.
local S = require("switches")

return function(d, pic, row)
  local cx = row.W / 2
  S.panelSwitchBody(d, cx, 44, 56, {
    {y = 120, tag = "NC", left = 10, right = 70},
    {y = 155, tag = "NO", left = 10, right = 70},
  })
  -- Lamp holder block with the lamp terminals.
  S.body(d, 8, 170, 60, 18, "#5a5a60", 2)
  -- The lamp mark between the lamp terminals.
  d:ellipse(37, 179, 5, 5, nil, "#f0f0e8", 1)
  d:line(34, 176, 40, 182, "#f0f0e8", 1)
  d:line(40, 176, 34, 182, "#f0f0e8", 1)
  local press = (pic == 2) and 7 or 0
  S.pushHead(d, cx, 35, 70, 20, press, {colour = S.RED, lens = pic ~= 2, lit = pic == 2})
  if pic == 0 then
    S.damaged(d, 2, 10, row.W - 4, row.H - 12)
  end
end
