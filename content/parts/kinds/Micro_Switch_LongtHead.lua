-- Micro switch with a long hinge-roller lever: 01 lever up (common to NC), 02 lever pressed down
-- onto the plunger (common to NO), 00 burnt out.
local S = require("switches")

return function(d, pic, row)
  S.microSwitchPicture(d, pic, row, {
    body = {2, 30, 104, 78}, tipX = 172, roller = 7,
    arrow = {x = 150, top = 0, bottom = 12}, burn = {2, 4, 178, 106},
  })
end
