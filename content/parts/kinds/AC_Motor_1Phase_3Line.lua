-- Single-phase motor: supply terminals U, V and the frame earth. It has no burnt picture.
local motors = require("motors")
return function(d, pic, row)
  motors.draw(d, pic, row, { labels = { "U", "V", "E" }, plate = { "1φ MOTOR" },
                             body = "#5a8f6a", dark = "#3e6e4e" })
end
