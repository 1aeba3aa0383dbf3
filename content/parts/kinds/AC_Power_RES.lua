-- AC supply unit, terminals R E S.
local supply = require("supply")
return function(d, pic, row)
  supply.draw(d, pic, row, { title = "1φ AC", phases = { "R", "E", "S" } })
end
