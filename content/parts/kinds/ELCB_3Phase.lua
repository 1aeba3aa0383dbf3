-- Earth-leakage breaker, three-phase three-wire.
-- Pictures: 00 damaged (lever tripped), 01 off, 02 on.
local R = require("relays")

return function(d, pic, row)
  R.breaker(d, {
    W = row.W, H = row.H, elcb = true, state = pic, poles = "3P",
    lever = R.hotspot(row, 1, {x = 52, y = 65, w = 29, h = 63}),
    terminals = row.terminals,
    plate = {x = 26, y = 80},
    test = {x = 105, y = 96},
  })
end
