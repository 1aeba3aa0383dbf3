-- Pilot lamp, orange lens.
local signals = require("signals")
return function(d, pic, row)
  signals.lamp(d, pic, row, "orange", "등색")
end
