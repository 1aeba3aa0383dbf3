-- AC supply unit, terminals E R S T.
local supply = require("supply")
return function(d, pic, row)
  supply.draw(d, pic, row, { title = "3φ AC", phases = { "E", "R", "S", "T" } })
end
