-- Three glass fuses in one holder. The picture numbers do not follow the states in order, so
-- each picture names its blown fuses: 00 damaged (all), 01 none, 02 fuses 2 and 3, 03 fuses 1
-- and 3, 04 fuses 1 and 2, 05 fuse 3, 06 fuse 1, 07 fuse 2, 08 all.
local R = require("relays")

local blownByPicture = {
  [0] = {true, true, true}, [1] = {false, false, false}, [2] = {false, true, true},
  [3] = {true, false, true}, [4] = {true, true, false}, [5] = {false, false, true},
  [6] = {true, false, false}, [7] = {false, true, false}, [8] = {true, true, true},
}

return function(d, pic, row)
  R.glassFuseHolder(d, row.W, row.H, {20, 45, 70}, blownByPicture[pic])
  if pic == 0 then
    R.damaged(d, 2, 1, row.W - 4, row.H - 2, {{0.25, 0.12, 0.25}, {0.75, 0.88, 0.25}})
  end
end
