-- Micro switch with a short hinge lever: 01 lever up (common to NC), 02 lever pressed down onto
-- the plunger (common to NO), 00 burnt out.
local S = require("switches")

return function(d, pic, row)
  S.microSwitch(d, row, 2, 34, 104, 80, 128, pic == 2, 0)
  if pic == 2 then
    S.arrow(d, 118, 2, 118, 16, "#303030", 2, 5)
  end
  if pic == 0 then
    S.damaged(d, 2, 6, 132, 110)
  end
end
