-- Three-pole cover knife switch with a fuse per pole: 01 open (blades and handle folded down),
-- 02 closed (handle up), 03 to 09 closed with blown fuses as the windows show (03 left, 04 right,
-- 05 middle, 06 left and middle, 07 middle and right, 08 left and right, 09 all three),
-- 00 burnt out.
local S = require("switches")

local BLOWN = {
  [3] = {true, false, false},
  [4] = {false, false, true},
  [5] = {false, true, false},
  [6] = {true, true, false},
  [7] = {false, true, true},
  [8] = {true, false, true},
  [9] = {true, true, true},
}

return function(d, pic, row)
  local closed = pic >= 2
  local handle, lower = S.hotspot(row, 2, {14, 0, 94, 53}), S.hotspot(row, 1, {15, 168, 94, 56})
  S.coverKnifeSwitch(d, row, {20, 60, 105}, 60, 240, handle, lower, closed, BLOWN[pic], "3P", pic == 0)
  if pic == 0 then
    S.damaged(d, 4, 40, row.W - 8, row.H - 44)
  end
end
