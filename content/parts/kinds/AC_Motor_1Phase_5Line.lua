-- Single-phase capacitor motor: main winding U1, U2, auxiliary winding Z1, Z2 and the frame earth.
-- It has no burnt picture.
local motors = require("motors")
return function(d, pic, row)
  motors.draw(d, pic, row, { labels = { "U1", "U2", "Z1", "Z2", "E" },
                             plate = { "1φ C-MOTOR" }, body = "#5a8f6a",
                             dark = "#3e6e4e", capacitor = true })
end
