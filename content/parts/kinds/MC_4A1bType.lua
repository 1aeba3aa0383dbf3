-- Magnetic contactor 4a1b: main poles R S T / U V W, auxiliary 43-44 (a) and 31-32 (b), coil
-- A1-A2 at the top. Pictures: 00 damaged, 01 released, 02 pulled in.
local R = require("relays")

return function(d, pic, row)
  local terms = {
    {25, 10, "A1", 40, 10}, {70, 10, "A2", 55, 10},
    {15, 40, "R", 15, 28}, {35, 40, "S", 35, 28}, {60, 40, "T", 60, 28},
    {80, 45, "43", 80, 31},
    {85, 65, "31", 85, 78}, {85, 125, "32", 85, 112},
    {15, 145, "U", 15, 159}, {35, 145, "V", 35, 159}, {60, 145, "W", 60, 159},
    {80, 145, "44", 80, 159},
  }
  R.contactor4a1b(d, row, terms, pic == 2, row.H)
  if pic == 0 then
    R.damaged(d, 1, 1, row.W - 2, row.H - 2)
  end
end
