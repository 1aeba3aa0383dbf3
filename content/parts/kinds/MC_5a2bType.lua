-- Magnetic contactor 5a2b: main poles R S T / U V W, auxiliary 13-14 and 43-44 (a), 21-22 and
-- 31-32 (b), coil A1-A2 at the top. Pictures: 00 damaged, 01 released, 02 pulled in.
local R = require("relays")

return function(d, pic, row)
  R.contactor5a2b(d, row, pic == 2, row.H, true)
  if pic == 0 then
    R.damaged(d, 1, 1, row.W - 2, row.H - 2)
  end
end
