-- Power relay 5a2b in its 20-terminal socket: power contacts 1-20, 3-19, 5-17, a contacts
-- 7-15 and 8-12, b contacts 9-13 and 4-16, coil 10-11. It has no test area.
-- Pictures: 00 damaged, 01 released, 02 pulled in.
local R = require("relays")

return function(d, pic, row)
  local terms = {
    {20, 10, "1", 20, 23}, {40, 10, "3", 40, 23}, {65, 10, "5", 65, 23}, {85, 10, "7", 85, 23},
    {110, 10, "9", 110, 23}, {130, 10, "10", 130, 23},
    {55, 35, "4", 43, 35}, {120, 35, "8", 108, 35},
    {55, 110, "16", 41, 110}, {120, 110, "12", 106, 110},
    {20, 135, "20", 20, 122}, {40, 135, "19", 40, 122}, {65, 135, "17", 65, 122},
    {85, 135, "15", 85, 122}, {110, 135, "13", 110, 122}, {130, 135, "11", 130, 122},
  }
  R.plugInRelay(d, pic, row, {
    topBand = 43, bottomBand = 43, terms = terms,
    cube = {x = 8, y = 47, w = 132, h = 52}, contacts = 7, caption = "PR",
  })
end
