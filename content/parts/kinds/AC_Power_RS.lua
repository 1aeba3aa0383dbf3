-- AC supply unit, terminals R S.
local supply = require("supply")
return function(d, pic, row)
  supply.draw(d, pic, row, { title = "1φ AC", phases = { "R", "S" } })
end
