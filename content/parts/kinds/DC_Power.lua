-- DC supply unit, terminals + and -.
local supply = require("supply")
return function(d, pic, row)
  supply.draw(d, pic, row, { title = "DC", phases = { "+", "-" }, meterY = 30, meterH = 40 })
end
