-- Pilot lamp, red lens.
local signals = require("signals")
return function(d, pic, row)
  signals.lamp(d, pic, row, "red", "적색")
end
