-- AC supply unit, terminals S T.
local supply = require("supply")
return function(d, pic, row)
  supply.draw(d, pic, row, { title = "1φ AC", phases = { "S", "T" } })
end
