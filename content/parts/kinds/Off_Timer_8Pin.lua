-- Off-delay timer on its 8-pin socket: set dial, the UP LED and the window for the remaining time.
-- 04 output on (UP), whether the coil is supplied or the delay runs after the supply went, so the
-- face shows no supply LED; 01 to 03 output off, 00 burnt out.
local S = require("switches")

return function(d, pic, row)
  S.offDelayTimer(d, pic, row)
end
