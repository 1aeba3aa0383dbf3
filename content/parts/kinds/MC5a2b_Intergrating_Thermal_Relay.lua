-- Magnetic contactor 5a2b with a thermal relay built on below it: the contactor's load side
-- carries the relay's studs. Pictures: 00 damaged, 01 released and normal, 02 released and
-- tripped, 03 pulled in and normal, 04 pulled in and tripped.
local R = require("relays")

return function(d, pic, row)
  local terms = {
    {45, 10, "A1", 60, 10}, {90, 10, "A2", 75, 10},
    {15, 50, "13", 15, 36}, {10, 65, "21", 10, 78}, {10, 125, "22", 10, 112},
    {15, 140, "14", 15, 154},
    {35, 40, "R", 35, 28}, {55, 40, "S", 55, 28}, {80, 40, "T", 80, 28},
    {100, 45, "43", 100, 31}, {105, 65, "31", 105, 78}, {105, 125, "32", 105, 112},
    {100, 145, "44", 100, 159},
  }
  R.contactor5a2b(d, row, terms, pic == 3 or pic == 4, 168)
  local button = R.hotspot(row, 2, {x = 102, y = 209, w = 13, h = 11})
  R.thermalRelayAt(d, row, 20, 155, 145, pic == 2 or pic == 4, button, false)
  if pic == 0 then
    R.damaged(d, 1, 1, row.W - 2, row.H - 2)
  end
end
