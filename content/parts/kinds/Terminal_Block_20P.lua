-- Fixed terminal block, 20 poles.
local blocks = require("blocks")
return function(d, pic, row)
  blocks.draw(d, pic, row)
end
