-- Glass fuse in a holder. Pictures: 00 damaged, 01 intact, 02 blown.
local R = require("relays")

return function(d, pic, row)
  R.glassFuseHolder(d, row.W, row.H, {20}, {pic ~= 1})
  if pic == 0 then
    R.damaged(d, 2, 1, row.W - 4, row.H - 2, {{0.40, 0.15, 0.40}, {0.60, 0.85, 0.40}})
  end
end
