-- AC supply unit, terminals R S E.
local supply = require("supply")
return function(d, pic, row)
  supply.draw(d, pic, row, { title = "1φ AC", phases = { "R", "S", "E" } })
end
