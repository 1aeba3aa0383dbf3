-- Plug-in relay, 14 pins (four change-over contacts), on its socket: make contacts 8 7 6 5 and
-- break contacts 4 3 2 1 at the top, coil 14-13 and commons 12 11 10 9 at the bottom.
-- Pictures: 00 damaged, 01 released, 02 operated.
local R = require("relays")

return function(d, pic, row)
  local terms = {
    {15, 15, "8", 5, 15}, {35, 15, "7", 25, 15}, {70, 15, "6", 60, 15}, {90, 15, "5", 80, 15},
    {20, 40, "4", 9, 40}, {40, 40, "3", 30, 40}, {65, 40, "2", 54, 40}, {85, 40, "1", 75, 40},
    {25, 150, "14", 40, 150}, {85, 150, "13", 70, 150},
    {15, 175, "12", 15, 163}, {35, 175, "11", 35, 163}, {70, 175, "10", 70, 163},
    {90, 175, "9", 90, 163},
  }
  R.plugInRelay(d, pic, row, {
    topBand = 47, bottomBand = 51, terms = terms,
    cube = {x = 7, y = 54, w = 92, h = 80}, contacts = 4, caption = "Ry",
  })
end
