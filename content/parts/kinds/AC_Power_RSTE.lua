-- AC supply unit, terminals R S T E.
local supply = require("supply")
return function(d, pic, row)
  supply.draw(d, pic, row, { title = "3φ AC", phases = { "R", "S", "T", "E" } })
end
