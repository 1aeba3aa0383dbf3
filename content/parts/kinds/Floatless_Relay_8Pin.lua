-- Floatless level relay on its 8-pin socket: supply and contact terminals above, the electrode
-- terminals E1, E2, E3 below, sensitivity dial and the OUT LED. State 1 stands both for a unit
-- without supply and for one whose level is not reached, so the face has no POWER LED that would
-- have to be lit in one case and dark in the other. 01 output released, 02 output on (OUT lit),
-- 00 burnt out.
local S = require("switches")

return function(d, pic, row)
  S.relayUnit(d, row, 8, 38, 136, 112, "#dcdad0")
  S.spareScrews(d, row, {25, 60, 95, 130}, {25, 165})
  S.pinNumbers(d, row, {25, 60, 95, 130}, 25, 165)
  d:rect(10, 40, 132, 14, "#2a5a8a")
  d:text(10, 40, 132, 14, "FLOATLESS RELAY", 10, "#f4f4f4", "c", true)
  S.dial(d, 44, 90, 20, 5)
  d:text(20, 112, 48, 12, "SENS", 9, "#303030", "c", true)
  S.led(d, 96, 84, 6, S.RED, pic == 2)
  d:text(106, 77, 34, 14, "OUT", 10, S.TEXT, "c", true)
  -- Electrode marks above the electrode terminals 7, 8 and 1.
  local parts = require("parts")
  for i, x in ipairs({25, 60, 95}) do
    parts.blocktext(d, x, 138, "E" .. i, S.BLUE)
  end
  if pic == 0 then
    S.damaged(d, 8, 38, 136, 112)
  end
end
