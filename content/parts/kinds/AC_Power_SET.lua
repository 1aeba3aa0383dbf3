-- AC supply unit, terminals S E T.
local supply = require("supply")
return function(d, pic, row)
  supply.draw(d, pic, row, { title = "1φ AC", phases = { "S", "E", "T" } })
end
