-- Electronic overcurrent relay, 14-pin housing: the current path R S T / U V W, the output
-- contacts 95-96 and 97-98 and the supply L1 L2 on the lower rows. Pictures: 00 damaged,
-- 01 no supply, 02 supplied.
local R = require("relays")

return function(d, pic, row)
  local terms = {
    {40, 15, "R", 40, 28}, {65, 15, "S", 65, 28}, {90, 15, "T", 90, 28},
    {15, 125, "97", 15, 112}, {40, 125, "U", 40, 112}, {65, 125, "V", 65, 112},
    {90, 125, "W", 90, 112}, {115, 125, "95", 115, 112},
    {25, 145, "98", 11, 145}, {50, 145, "L1", 37, 145}, {80, 145, "L2", 93, 145},
    {105, 145, "96", 119, 145},
  }
  R.eocr(d, {
    W = row.W, H = row.H, topBand = 30, bottomBand = 51, terms = terms,
    front = {x = 8, y = 34, w = 113, h = 68}, name = "EOCR",
    supplied = pic == 2, tripped = false,
  })
  if pic == 0 then
    R.damaged(d, 1, 1, row.W - 2, row.H - 2, {{0.25, 0.30, 0.18}, {0.70, 0.75, 0.16}})
  end
end
