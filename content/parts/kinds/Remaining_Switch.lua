-- Stay-put push switch: a yellow push button that latches in on the first push and comes out on
-- the second. 01 out (off), 02 latched in (on), 03 being pushed from off, 04 being pushed from on
-- (both fully in), 00 burnt out. A flag on the switch body shows which contact is closed: "ON"
-- (green) in 02 and 03, where the make contact is closed, "OFF" in 01 and 04; the latched cap
-- sits clearly lower than the released one and carries a black lock ring.
local S = require("switches")
local parts = require("parts")

return function(d, pic, row)
  local press = 0
  if pic == 2 then
    press = 6
  elseif pic == 3 or pic == 4 then
    press = 9
  end
  local cx, top = S.panelPushButton(d, row, press, S.YELLOW)
  if pic == 2 or pic == 3 then
    d:ellipse(cx, top + 1, 10, 3, "#202020", "#000000", 1)
  end
  local on = (pic == 2 or pic == 3)
  d:rect(cx - 20, 45, 40, 20, on and "#1c9a3c" or "#505050", "#101010", 1)
  parts.blocktext(d, cx, 55, on and "ON" or "OFF", on and "#f4fff4" or "#d8d8d8")
  S.panelPushMarks(d, row, cx, pic == 3 or pic == 4, pic == 0)
end
