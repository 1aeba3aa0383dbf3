-- Two-pole cover knife switch with a fuse per pole: 01 open (blades and handle folded down),
-- 02 closed (handle up), 03 to 05 closed with blown fuses (03 left, 04 right, 05 both: the
-- window of a blown fuse shows the burnt-through link), 00 burnt out.
local S = require("switches")

local BLOWN = {[3] = {true, false}, [4] = {false, true}, [5] = {true, true}}

return function(d, pic, row)
  local closed = pic >= 2
  local handle, lower = S.hotspot(row, 2, {12, 0, 74, 44}), S.hotspot(row, 1, {11, 155, 75, 51})
  S.coverKnifeSwitch(d, row, {25, 75}, 55, 230, handle, lower, closed, BLOWN[pic], "2P", pic == 0)
  if pic == 0 then
    S.damaged(d, 4, 36, row.W - 8, row.H - 40)
  end
end
