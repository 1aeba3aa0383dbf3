-- Preset counter on its 8-pin socket: digit display, OUT LED, the reset button and the window for
-- the live count. 01 counting (output off), 02 reset button held in, 03 preset reached (OUT lit,
-- display shows the count up), 00 burnt out.
local S = require("switches")
local parts = require("parts")

return function(d, pic, row)
  S.relayUnit(d, row, 6, 32, 104, 80, "#d8d6ce")
  S.spareScrews(d, row, {20, 45, 70, 100}, {20, 125})
  S.pinNumbers(d, row, {20, 45, 70, 100}, 20, 125)
  d:rect(8, 34, 100, 12, "#2a5a3a")
  d:text(8, 34, 100, 12, "COUNTER", 9, "#f4f4f4", "c", true)
  S.display(d, 12, 50, 60, 18, (pic == 3) and "UP" or "0000", S.RED, pic == 3, 13)
  S.led(d, 22, 82, 4, S.RED, pic == 3)
  parts.blocktext(d, 43, 82, "OUT", S.TEXT)
  parts.blocktext(d, 40, 101, "PRESET", "#404040")
  -- Reset button at its hotspot, above the value window.
  local h = S.hotspot(row, 0, {78, 68, 15, 26})
  local bx, by = h.x + h.w / 2, h.y + 8
  local held = (pic == 2)
  d:ellipse(bx, by, 9, 9, "#303030", "#101010", 1)
  d:ellipse(bx, by, held and 5 or 7, held and 5 or 7, held and "#b08a00" or S.YELLOW, "#5a4a00", 1)
  parts.blocktext(d, bx, by - 15, "RST", S.TEXT)
  S.valueWindow(d, 74, 84, 34, 14)
  if pic == 0 then
    S.damaged(d, 6, 32, 104, 80)
  end
end
