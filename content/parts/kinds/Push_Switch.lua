-- Push switch: a green panel push button, one break (NC) and one make (NO) contact block.
-- 01 released, 02 pressed (cap pushed into the bezel), 00 burnt out.
local S = require("switches")

return function(d, pic, row)
  local cx = row.W / 2
  S.panelSwitchBody(d, cx, 27, 52, {
    {y = 90, tag = "NC", left = 10, right = 60},
    {y = 125, tag = "NO", left = 10, right = 60},
  })
  local press = (pic == 2) and 7 or 0
  S.pushHead(d, cx, 20, 66, 13, press, {colour = S.GREEN})
  if pic == 2 then
    S.arrow(d, cx - 20, 0, cx - 20, 9, "#303030", 2, 4)
  end
  if pic == 0 then
    S.damaged(d, 2, 2, row.W - 4, row.H - 4)
  end
end
