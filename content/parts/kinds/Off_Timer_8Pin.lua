-- Off-delay timer on its 8-pin socket: set dial, PW and UP LEDs, the window for the remaining
-- time. 01 idle, 02 coil in circuit without supply (PW), 03 supplied (PW, ring), 04 output on or
-- holding after the supply went (PW and UP), 00 burnt out.
local S = require("switches")

return function(d, pic, row)
  S.timerFace(d, row, {
    title = "OFF DELAY",
    power = pic >= 2,
    up = pic == 4,
    progress = (pic == 3) and 0.5 or ((pic == 4) and 1 or 0),
  })
  if pic == 0 then
    S.damaged(d, 6, 32, 104, 80)
  end
end
