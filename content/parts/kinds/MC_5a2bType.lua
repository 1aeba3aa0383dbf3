-- Magnetic contactor 5a2b: main poles R S T / U V W, auxiliary 13-14 and 43-44 (a), 21-22 and
-- 31-32 (b), coil A1-A2 at the top. Pictures: 00 damaged, 01 released, 02 pulled in.
local R = require("relays")

return function(d, pic, row)
  local terms = {
    {45, 10, "A1", 60, 10}, {90, 10, "A2", 75, 10},
    {15, 50, "13", 15, 36}, {10, 65, "21", 10, 78}, {10, 125, "22", 10, 112},
    {15, 140, "14", 15, 154},
    {35, 40, "R", 35, 28}, {55, 40, "S", 55, 28}, {80, 40, "T", 80, 28},
    {100, 45, "43", 100, 31}, {105, 65, "31", 105, 78}, {105, 125, "32", 105, 112},
    {35, 145, "U", 35, 159}, {55, 145, "V", 55, 159}, {80, 145, "W", 80, 159},
    {100, 145, "44", 100, 159},
  }
  R.contactor5a2b(d, row, terms, pic == 2, row.H)
  if pic == 0 then
    R.damaged(d, 1, 1, row.W - 2, row.H - 2)
  end
end
