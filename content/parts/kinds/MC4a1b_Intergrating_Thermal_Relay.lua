-- Magnetic contactor 4a1b with a thermal relay built on below it: the contactor's load side
-- carries the relay's studs. Pictures: 00 damaged, 01 released and normal, 02 released and
-- tripped, 03 pulled in and normal, 04 pulled in and tripped.
local R = require("relays")

return function(d, pic, row)
  R.contactor4a1b(d, row, pic == 3 or pic == 4, 168, false)
  local button = R.hotspot(row, 2, {x = 82, y = 209, w = 13, h = 11})
  R.thermalRelayAt(d, row, 0, 155, 145, pic == 2 or pic == 4, button, false)
  if pic == 0 then
    R.damaged(d, 1, 1, row.W - 2, row.H - 2)
  end
end
