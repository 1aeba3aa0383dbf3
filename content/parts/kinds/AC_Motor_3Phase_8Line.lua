-- Three-phase motor for star-delta starting: winding starts U, V, W, winding ends X, Y, Z and the
-- frame earth.
local motors = require("motors")
return function(d, pic, row)
  motors.draw(d, pic, row, { labels = { "U", "V", "W", "X", "Y", "Z", "E" },
                             plate = { "3φ IM Y-Δ" } })
end
