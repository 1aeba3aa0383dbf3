-- Micro switch with a long hinge-roller lever: 01 lever up (common to NC), 02 lever pressed down
-- onto the plunger (common to NO), 00 burnt out.
local S = require("switches")

return function(d, pic, row)
  S.microSwitch(d, row, 2, 30, 104, 78, 172, pic == 2, 7)
  if pic == 2 then
    S.arrow(d, 150, 0, 150, 12, "#303030", 2, 5)
  end
  if pic == 0 then
    S.damaged(d, 2, 4, 178, 106)
  end
end
