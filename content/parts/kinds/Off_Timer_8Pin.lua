-- Off-delay timer on its 8-pin socket: set dial, PW and UP LEDs, the window for the remaining
-- time. 01 idle, 02 coil in circuit without supply (PW), 03 supplied (PW, ring), 04 output on or
-- holding after the supply went (PW and UP), 00 burnt out.
local S = require("switches")

return function(d, pic, row)
  S.delayTimer(d, pic, row, "OFF DELAY")
end
