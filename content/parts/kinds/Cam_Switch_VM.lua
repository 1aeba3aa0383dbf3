-- Voltmeter selector cam switch: the handle points at "OFF", "R-S", "S-T" or "T-R" (01 to 04, the
-- chosen pair lit yellow); terminal strips of four rows at both sides; 00 burnt out.
local S = require("switches")

return function(d, pic, row)
  local marks = {
    {1, "OFF", {38, 50, 16, 23}},
    {2, "R-S", {48, 18, 24, 20}},
    {3, "S-T", {81, 8, 24, 15}},
    {4, "T-R", {116, 16, 21, 24}},
  }
  S.measuringCamSwitch(d, pic, row, marks, "VS")
end
