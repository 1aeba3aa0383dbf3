-- Fixed terminal block, 5 poles.
local blocks = require("blocks")
return function(d, pic, row)
  blocks.draw(d, pic, row)
end
