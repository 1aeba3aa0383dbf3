-- Temperature sensor: a probe with its terminal head, and the simulator box with the display
-- window (where the part writes the temperature in red) and the raise and lower buttons.
-- 01 cold (temperature 0, probe tip blue), 02 warmed (probe tip glowing, heat waves),
-- 00 burnt out.
local S = require("switches")

return function(d, pic, row)
  local warm = (pic == 2)
  -- Terminal head over the two screws.
  S.body(d, 32, 2, 62, 30, "#b8bcc0", 6)
  d:rect(54, 32, 18, 10, S.CHROME, S.CHROMELO, 1)
  -- Probe sheath down to the tip.
  d:rect(58, 42, 10, 200, "#c8ccd0", "#70767c", 1)
  d:rect(60, 42, 3, 200, "#e8ecee")
  d:rect(58, 228, 10, 16, warm and S.ORANGE or "#5a8ad0", "#404040", 1)
  d:ellipse(63, 244, 5, 5, warm and S.RED or "#3a6ab0", "#404040", 1)
  if warm then
    for _, x in ipairs({40, 80}) do
      d:polyline({x, 250, x + 4, 242, x, 234, x + 4, 226, x, 218}, S.ORANGE, 2)
    end
  end
  -- Simulator box with the display window and the buttons.
  local win = S.hotspot(row, 2, {68, 105, 34, 15})
  local up = S.hotspot(row, 0, {128, 106, 19, 18})
  local down = S.hotspot(row, 1, {128, 131, 20, 19})
  local bx, by = win.x - 8, win.y - 18
  S.body(d, bx, by, up.x + up.w + 1 - bx, down.y + down.h + 4 - by, "#3a3e46", 4)
  d:text(bx, by + 2, win.w + 16, 12, "TEMP", 8, "#e0e0e0", "c", true)
  S.valueWindow(d, win.x, win.y, win.w, win.h)
  d:text(win.x, win.y + win.h + 2, win.w, 12, "℃", 10, "#e0e0e0", "c", true)
  S.triangleButton(d, up, true, "#d84040", "#601010", "#f8f0f0", 5)
  S.triangleButton(d, down, false, "#4060d0", "#102060", "#f0f0f8", 5)
  if pic == 0 then
    S.damaged(d, 30, 2, 118, 250)
  end
end
