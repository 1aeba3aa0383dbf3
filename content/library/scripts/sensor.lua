-- Proximity and photo switch heads: a load that only draws current while the sensor detects
-- (state 1, set by the input dialog); its contacts follow it by name.
if terminal > 1 then return NONE end
if phase == NO_PHASE or state == 1 then return 1 - terminal end
return NONE
