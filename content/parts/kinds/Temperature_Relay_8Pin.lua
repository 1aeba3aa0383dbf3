-- Temperature relay on its 8-pin socket: the set dial in degrees and the OUT LED. State 1 stands
-- both for a unit below its set temperature and for one without supply, so the face has no supply
-- LED or display that would have to be lit in one case and dark in the other; only the output,
-- which every state knows, is shown. Its states show pictures out of number order: 01 output off,
-- 02 set temperature reached (OUT lit), 03 unit switched off and 04 contact between positions
-- (both output off), 00 burnt out.
local S = require("switches")

return function(d, pic, row)
  S.relayUnit(d, row, 6, 32, 104, 80, "#d8d6ce")
  S.spareScrews(d, row, {20, 45, 70, 100}, {20, 125})
  S.pinNumbers(d, row, {20, 45, 70, 100}, 20, 125)
  d:rect(8, 34, 100, 13, "#7a2a2a")
  d:text(8, 34, 100, 13, "TEMP RELAY", 10, "#f4f4f4", "c", true)
  S.dial(d, 34, 76, 24, 6)
  d:text(60, 90, 46, 14, "SET ℃", 10, S.TEXT, "c", true)
  S.led(d, 70, 64, 5, S.RED, pic == 2)
  d:text(78, 57, 30, 14, "OUT", 10, S.TEXT, "c", true)
  if pic == 0 then
    S.damaged(d, 6, 32, 104, 80)
  end
end
