-- Three-phase induction motor: U, V, W and the frame earth.
local motors = require("motors")
return function(d, pic, row)
  motors.draw(d, pic, row, { labels = { "U", "V", "W", "E" }, plate = { "3φ IM", "AC 380V", "0.75kW", "1720rpm" } })
end
