-- Three-phase induction motor: U, V, W and the frame earth.
local motors = require("motors")
return function(d, pic, row)
  motors.draw(d, pic, row, { labels = { "U", "V", "W", "E" }, plate = { "3φ IM" } })
end
