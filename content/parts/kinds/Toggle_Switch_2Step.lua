-- Two-position toggle switch (change-over): 01 lever to the left (common linked to the right
-- terminal), 02 lever to the right (common linked to the left terminal), 00 burnt out.
local S = require("switches")

return function(d, pic, row)
  local cx = 32
  local deg = (pic == 2) and 32 or -32
  S.toggleSwitch(d, cx, 38, 6, 52, 92, deg, 36)
  -- Lug strip under the case, marked 1 C 2.
  d:rect(0, 92, row.W, 16, "#7a5a2a", "#4a3414", 1)
  if pic == 0 then
    S.damaged(d, 2, 2, row.W - 4, row.H - 4)
  end
end
