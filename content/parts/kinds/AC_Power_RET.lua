-- AC supply unit, terminals R E T.
local supply = require("supply")
return function(d, pic, row)
  supply.draw(d, pic, row, { title = "1φ AC", phases = { "R", "E", "T" } })
end
