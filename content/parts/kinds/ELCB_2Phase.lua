-- Earth-leakage breaker, single-phase two-wire.
-- Pictures: 00 damaged (lever tripped), 01 off, 02 on.
local R = require("relays")

return function(d, pic, row)
  R.breaker(d, {
    W = row.W, H = row.H, elcb = true, state = pic, poles = "2P",
    lever = R.hotspot(row, 1, {x = 9, y = 69, w = 24, h = 55}),
    terminals = row.terminals,
    plate = {x = 62, y = 80},
    test = {x = 62, y = 135},
  })
end
