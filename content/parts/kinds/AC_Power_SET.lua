-- AC supply unit, terminals S E T.
local supply = require("supply")
return function(d, pic, row)
  supply.draw(d, pic, row, { title = "AC 220V", phases = { "S", "E", "T" } })
end
