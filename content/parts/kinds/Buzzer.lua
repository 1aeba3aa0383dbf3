-- Buzzer.
local signals = require("signals")
return function(d, pic, row)
  signals.buzzer(d, pic, row)
end
