-- Pilot lamp, green lens.
local signals = require("signals")
return function(d, pic, row)
  signals.lamp(d, pic, row, "green", "녹색")
end
