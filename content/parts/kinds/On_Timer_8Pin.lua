-- On-delay timer on its 8-pin socket: set dial, PW and UP LEDs, the window for the running time.
-- 01 idle, 02 instantaneous contact on (PW), 03 timing (PW, the orange ring runs on the dial),
-- 04 time up (PW and UP, the ring full), 00 burnt out.
local S = require("switches")

return function(d, pic, row)
  S.timerFace(d, row, {
    title = "ON DELAY",
    power = pic >= 2,
    up = pic == 4,
    progress = (pic == 3) and 0.5 or ((pic == 4) and 1 or 0),
  })
  if pic == 0 then
    S.damaged(d, 6, 32, 104, 80)
  end
end
