-- Cartridge fuse in a porcelain holder. Pictures: 00 damaged, 01 intact, 02 blown.
local R = require("relays")

return function(d, pic, row)
  R.cartridgeFuse(d, row.W, row.H, 30, pic ~= 1)
  if pic == 0 then
    R.damaged(d, 4, 1, row.W - 8, row.H - 2, {{0.30, 0.15, 0.25}, {0.70, 0.85, 0.25}})
  end
end
