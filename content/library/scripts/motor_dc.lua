-- DC motor (terminals 0 and 1): the signal ends in the motor. var[3] is the turning direction the
-- motor picture shows: 0 when the positive pole (phase 0) reaches terminal 0, else 1.
if phase == NO_PHASE then return NONE end
if terminal <= 1 and phase <= 3 then
  if (terminal == 0) == (phase == 0) then var[3] = 0 else var[3] = 1 end
end
return ENDS_HERE
