-- Temperature relay on its 8-pin socket: set dial in degrees, a sensor display and the PW and OUT
-- LEDs. Its states show pictures out of number order: 01 below the set temperature (PW), 02 set
-- temperature reached (PW and OUT, display "HI"), 03 unit without supply (all dark), 04 contact
-- between positions (display "---"), 00 burnt out.
local S = require("switches")

return function(d, pic, row)
  S.relayUnit(d, row, 6, 32, 104, 80, "#d8d6ce")
  S.spareScrews(d, row, {20, 45, 70, 100}, {20, 125})
  d:rect(8, 34, 100, 12, "#7a2a2a")
  d:text(8, 34, 100, 12, "TEMP RELAY", 9, "#f4f4f4", "c", true)
  local text, lit = "LO", true
  if pic == 2 then
    text = "HI"
  elseif pic == 3 then
    text, lit = "", false
  elseif pic == 4 then
    text = "---"
  end
  S.display(d, 12, 50, 40, 18, text, S.RED, lit and pic ~= 0, 13)
  d:text(52, 50, 14, 18, "℃", 10, S.TEXT, "c", true)
  S.dial(d, 88, 66, 15, 6)
  d:text(72, 82, 32, 10, "SET ℃", 7, "#404040", "c", true)
  S.led(d, 18, 84, 4, S.GREEN, pic == 1 or pic == 2 or pic == 4)
  d:text(24, 78, 24, 12, "PW", 8, S.TEXT, "c", true)
  S.led(d, 18, 100, 4, S.RED, pic == 2)
  d:text(24, 94, 28, 12, "OUT", 8, S.TEXT, "c", true)
  if pic == 0 then
    S.damaged(d, 6, 32, 104, 80)
  end
end
