-- Pilot lamp, yellow lens.
local signals = require("signals")
return function(d, pic, row)
  signals.lamp(d, pic, row, "yellow", "황색")
end
