-- Ammeter selector cam switch: the handle points at "OFF", "R", "S" or "T" (01 to 04, the mark
-- of the chosen phase lit yellow); terminal strips of six rows at both sides; 00 burnt out.
local S = require("switches")

return function(d, pic, row)
  local selected = (pic == 0) and 1 or pic
  local marks = {
    {1, "OFF", {35, 50, 23, 25}},
    {2, "R", {48, 20, 23, 18}},
    {3, "S", {80, 8, 25, 17}},
    {4, "T", {116, 19, 22, 16}},
  }
  S.measuringCamSwitch(d, row, marks, selected, "AS")
  if pic == 0 then
    S.damaged(d, 36, 2, row.W - 72, row.H - 4)
  end
end
