-- Push switch: a green panel push button, one break (NC) and one make (NO) contact block.
-- 01 released, 02 pressed (cap pushed into the bezel), 00 burnt out.
local S = require("switches")

return function(d, pic, row)
  local cx = S.panelPushButton(d, row, (pic == 2) and 7 or 0, S.GREEN)
  S.panelPushMarks(d, row, cx, pic == 2, pic == 0)
end
