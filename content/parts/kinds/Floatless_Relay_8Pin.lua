-- Floatless level relay on its 8-pin socket: supply and contact terminals above, the electrode
-- terminals E1, E2, E3 below, sensitivity dial and the POWER and OUT LEDs. 01 unit off (output
-- released), 02 unit on (OUT lit), 00 burnt out.
local S = require("switches")

return function(d, pic, row)
  S.relayUnit(d, row, 8, 38, 136, 112, "#dcdad0")
  S.spareScrews(d, row, {25, 60, 95, 130}, {25, 165})
  d:rect(10, 40, 132, 14, "#2a5a8a")
  d:text(10, 40, 132, 14, "FLOATLESS RELAY", 10, "#f4f4f4", "c", true)
  S.dial(d, 44, 90, 20, 5)
  d:text(20, 112, 48, 10, "SENS", 7, "#404040", "c", true)
  S.led(d, 96, 74, 5, S.GREEN, pic == 2)
  d:text(104, 67, 36, 14, "POWER", 8, S.TEXT, "c", true)
  S.led(d, 96, 96, 5, S.RED, pic == 2)
  d:text(104, 89, 36, 14, "OUT", 8, S.TEXT, "c", true)
  -- Electrode and supply marks beside the terminal rows.
  d:text(10, 134, 30, 12, "E1", 9, S.BLUE, "c", true)
  d:text(45, 134, 30, 12, "E2", 9, S.BLUE, "c", true)
  d:text(80, 134, 30, 12, "E3", 9, S.BLUE, "c", true)
  if pic == 0 then
    S.damaged(d, 8, 38, 136, 112)
  end
end
