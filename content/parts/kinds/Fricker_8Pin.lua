-- Flicker relay on its 8-pin socket: set dial, PW and OUT LEDs, the window for the time.
-- 01 idle, 02 supplied with the output in its off phase (PW), 03 output in its on phase (PW and
-- OUT), 00 burnt out.
local S = require("switches")

return function(d, pic, row)
  S.timerFace(d, row, {title = "FLICKER", power = pic >= 2, up = pic == 3, upLabel = "OUT"})
  if pic == 3 then
    -- Flashing rays around the lit output LED.
    for _, a in ipairs({-60, 0, 60, 120, 180, 240}) do
      local x1, y1 = S.polar(70, 72, 8, a)
      local x2, y2 = S.polar(70, 72, 11, a)
      d:line(x1, y1, x2, y2, S.RED, 1)
    end
  end
  if pic == 0 then
    S.damaged(d, 6, 32, 104, 80)
  end
end
