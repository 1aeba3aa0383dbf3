-- Thermal overload relay: copper studs R S T on top (they plug into a contactor's load side),
-- load terminals U V W, auxiliary 95-96 (b) and 97-98 (a), the reset button at the right.
-- Pictures: 00 damaged, 01 normal, 02 tripped.
local R = require("relays")

return function(d, pic, row)
  R.thermalRelayAt(d, row, 0, 0, 5, pic == 2, R.hotspot(row, 1, {x = 82, y = 55, w = 13, h = 13}), true)
  if pic == 0 then
    R.damaged(d, 3, 14, row.W - 6, row.H - 16)
  end
end
