-- Micro switch with a short hinge lever: 01 lever up (common to NC), 02 lever pressed down onto
-- the plunger (common to NO), 00 burnt out.
local S = require("switches")

return function(d, pic, row)
  S.microSwitchPicture(d, pic, row, {
    body = {2, 34, 104, 80}, tipX = 128, roller = 0,
    arrow = {x = 118, top = 2, bottom = 16}, burn = {2, 6, 132, 110},
  })
end
