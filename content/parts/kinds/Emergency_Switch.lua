-- Emergency stop switch: a red mushroom head on a yellow plate, NC and NO blocks. 01 out (ready),
-- 02 pushed in and locked (turn to release: the twist arrow shows), 00 burnt out.
local S = require("switches")

return function(d, pic, row)
  local cx = row.W / 2
  S.panelSwitchBody(d, cx, 30, 50, {
    {y = 125, tag = "NC", left = 10, right = 70},
    {y = 165, tag = "NO", left = 10, right = 70},
  })
  -- Yellow legend plate seen edge-on, then the bezel.
  d:rect(1, 24, row.W - 2, 5, S.YELLOW, "#8a7000", 1)
  d:text(0, 50, row.W, 10, "STOP", 9, S.YELLOW, "c", true)
  local press = (pic == 2) and 7 or 0
  local top = S.pushHead(d, cx, 17, 74, 16, press, {colour = S.RED, mushroom = true})
  if pic == 2 then
    -- Locked in: the twist-to-release arrow on the head.
    S.arcArrow(d, cx, top + 22, 20, -50, 50, "#f8f8f0", 2)
  end
  if pic == 0 then
    S.damaged(d, 2, 2, row.W - 4, row.H - 4)
  end
end
