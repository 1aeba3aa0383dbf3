-- Ammeter selector cam switch: the handle points at "OFF", "R", "S" or "T" (01 to 04, the mark
-- of the chosen phase lit yellow); terminal strips of six rows at both sides; 00 burnt out.
local S = require("switches")

return function(d, pic, row)
  local marks = {
    {1, "OFF", {35, 50, 23, 25}},
    {2, "R", {48, 20, 23, 18}},
    {3, "S", {80, 8, 25, 17}},
    {4, "T", {116, 19, 22, 16}},
  }
  S.measuringCamSwitch(d, pic, row, marks, "AS")
end
