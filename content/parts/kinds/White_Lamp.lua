-- Pilot lamp, white lens.
local signals = require("signals")
return function(d, pic, row)
  signals.lamp(d, pic, row, "white", "백색")
end
