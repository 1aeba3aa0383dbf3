-- Plug-in relay, 11 pins (three change-over contacts), on its socket: pins 8 7 6 5 4 at the
-- top, 9 10 11 1 2 3 at the bottom (coil 2-10). Pictures: 00 damaged, 01 released, 02 operated.
local R = require("relays")

return function(d, pic, row)
  local terms = {
    {20, 15, "8", 9, 15}, {45, 15, "7", 34, 15}, {70, 15, "6", 59, 15}, {95, 15, "5", 84, 15},
    {120, 15, "4", 109, 15},
    {10, 150, "9", 22, 158}, {35, 150, "10", 35, 137}, {55, 150, "11", 55, 137},
    {75, 150, "1", 75, 137}, {100, 150, "2", 100, 137}, {120, 150, "3", 120, 137},
  }
  R.plugInRelay(d, pic, row, {
    topBand = 28, bottomBand = 34, terms = terms,
    cube = {x = 10, y = 34, w = 112, h = 90}, contacts = 3, caption = "Ry",
  })
end
