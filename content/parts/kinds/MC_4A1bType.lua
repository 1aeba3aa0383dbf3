-- Magnetic contactor 4a1b: main poles R S T / U V W, auxiliary 43-44 (a) and 31-32 (b), coil
-- A1-A2 at the top. Pictures: 00 damaged, 01 released, 02 pulled in.
local R = require("relays")

return function(d, pic, row)
  R.contactor4a1b(d, row, pic == 2, row.H, true)
  if pic == 0 then
    R.damaged(d, 1, 1, row.W - 2, row.H - 2)
  end
end
