-- Electronic overcurrent relay, 12 terminals: the current path R S T / U V W, the output
-- contacts 95-96 and 97-98 and the supply L1 L2. Pictures: 00 damaged, 01 no supply,
-- 02 supplied and running, 03 supplied and tripped.
local R = require("relays")

return function(d, pic, row)
  local terms = {
    {15, 15, "R", 15, 28}, {35, 15, "S", 35, 28}, {55, 15, "T", 55, 28},
    {75, 15, "97", 75, 28}, {100, 15, "95", 100, 28}, {120, 15, "L1", 120, 28},
    {15, 150, "U", 15, 137}, {35, 150, "V", 35, 137}, {55, 150, "W", 55, 137},
    {75, 150, "98", 75, 137}, {100, 150, "96", 100, 137}, {120, 150, "L2", 120, 137},
  }
  R.eocr(d, {
    W = row.W, H = row.H, topBand = 30, bottomBand = 30, terms = terms,
    front = {x = 10, y = 40, w = 114, h = 82}, name = "EOCR",
    supplied = pic == 2 or pic == 3, tripped = pic == 3,
  })
  if pic == 0 then
    R.damaged(d, 1, 1, row.W - 2, row.H - 2, {{0.25, 0.30, 0.18}, {0.70, 0.75, 0.16}})
  end
end
