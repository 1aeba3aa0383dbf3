-- Bell.
local signals = require("signals")
return function(d, pic, row)
  signals.bell(d, pic, row)
end
