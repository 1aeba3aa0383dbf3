-- Two glass fuses in one holder. Which fuses each picture shows blown: 00 damaged (both),
-- 01 none, 02 fuse 1, 03 fuse 2, 04 both.
local R = require("relays")

local blownByPicture = {
  [0] = {true, true}, [1] = {false, false}, [2] = {true, false}, [3] = {false, true},
  [4] = {true, true},
}

return function(d, pic, row)
  R.glassFuseHolder(d, row.W, row.H, {20, 45}, blownByPicture[pic])
  if pic == 0 then
    R.damaged(d, 2, 1, row.W - 4, row.H - 2, {{0.30, 0.12, 0.30}, {0.70, 0.88, 0.30}})
  end
end
