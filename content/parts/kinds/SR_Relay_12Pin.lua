-- Set-reset (latching) relay on its 12-pin socket: SET and RST LEDs, the 24 V / 12 V supply
-- selector at its hotspot. 01 idle at 24 V, 02 idle at 12 V, 03 and 04 reset (RST lit) at 24 V and
-- 12 V, 05 and 06 set (SET lit) at 24 V and 12 V, 00 burnt out.
-- The socket numbers its screws 1 to 6 along the top row and 7 to 12 along the bottom row, each
-- number between its screw and the housing, where the wires from above and below leave it seen:
-- the description page and the internal circuit name the pins by these numbers.
local S = require("switches")
local parts = require("parts")

local PIN_XS = {20, 55, 90, 120, 160, 190}

return function(d, pic, row)
  S.relayUnit(d, row, 10, 50, 192, 160, "#dcdad0")
  S.spareScrews(d, row, PIN_XS, {25, 240})
  for i, x in ipairs(PIN_XS) do
    parts.blocktext(d, x, 41, tostring(i), "#f4f4f4")
    parts.blocktext(d, x, 222, tostring(i + 6), "#f4f4f4")
  end
  d:rect(12, 52, 188, 14, "#4a2a6a")
  d:text(12, 52, 188, 14, "SR RELAY", 10, "#f4f4f4", "c", true)
  local v24 = (pic == 1 or pic == 3 or pic == 5 or pic == 0)
  local set = (pic == 5 or pic == 6)
  local reset = (pic == 3 or pic == 4)
  S.led(d, 40, 80, 6, S.RED, set)
  d:text(52, 72, 40, 16, "SET", 10, S.TEXT, "l", true)
  S.led(d, 40, 106, 6, S.GREEN, reset)
  d:text(52, 98, 40, 16, "RST", 10, S.TEXT, "l", true)
  -- Supply selector: a slide switch, up for 24 V, down for 12 V.
  local h = S.hotspot(row, 1, {133, 64, 23, 33})
  d:rect(h.x, h.y, h.w, h.h, "#2a2a2a", "#101010", 1)
  local sy = v24 and (h.y + 3) or (h.y + h.h - 16)
  d:rect(h.x + 3, sy, h.w - 6, 13, "#e0e0d8", "#505050", 1)
  d:line(h.x + 6, sy + 6, h.x + h.w - 7, sy + 6, "#909090", 1)
  d:text(h.x + h.w + 2, h.y - 2, 28, 12, "24V", 9, v24 and S.RED or "#909090", "l", true)
  d:text(h.x + h.w + 2, h.y + h.h - 10, 28, 12, "12V", 9, v24 and "#909090" or S.RED, "l", true)
  d:text(24, 150, 164, 14, "SUPPLY  " .. (v24 and "DC 24V" or "DC 12V"), 10, "#404040", "c", true)
  if pic == 0 then
    S.damaged(d, 10, 50, 192, 160)
  end
end
