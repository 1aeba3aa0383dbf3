-- Plug-in relay, 8 pins (two change-over contacts), on its socket: pins 6 5 4 3 at the top,
-- 7 8 1 2 at the bottom (coil 2-7). Pictures: 00 damaged, 01 released, 02 operated.
local R = require("relays")

return function(d, pic, row)
  local terms = {
    {20, 20, "6", 20, 7}, {45, 20, "5", 45, 7}, {70, 20, "4", 70, 7}, {100, 20, "3", 100, 7},
    {20, 125, "7", 20, 138}, {45, 125, "8", 45, 138}, {70, 125, "1", 70, 138},
    {100, 125, "2", 100, 138},
  }
  R.plugInRelay(d, pic, row, {
    topBand = 30, bottomBand = 30, terms = terms,
    cube = {x = 10, y = 36, w = 94, h = 70}, contacts = 2, caption = "Ry",
  })
end
