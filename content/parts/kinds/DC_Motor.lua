-- DC motor: armature terminals A1, A2 and the frame earth.
local motors = require("motors")
return function(d, pic, row)
  motors.draw(d, pic, row, { labels = { "A1", "A2", "E" }, plate = { "DC MOTOR" },
                             body = "#6e747c", dark = "#4e545c" })
end
