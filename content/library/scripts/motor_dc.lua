-- DC motor (terminals 0 and 1): the signal ends in the motor. var[0] and var[1] remember the pole
-- (phase 0 to 2) seen at each terminal in this step. The motor turns once both poles have reached
-- it, as the engine runs it, and var[3] is then the turning direction the motor picture shows: 0 when
-- the positive pole (phase 0) is at terminal 0, else 1.
if phase == NO_PHASE then return NONE end
if terminal <= 1 and phase <= 2 then
  var[terminal] = phase
  local a, b = var[0], var[1]
  if a >= 0 and b >= 0 and a ~= b then
    if a == 0 then var[3] = 0 else var[3] = 1 end
  end
end
return ENDS_HERE
