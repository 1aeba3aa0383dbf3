-- AC motor (single-phase on terminals 0 and 1, three-phase on 0 to 2): the signal ends in the
-- motor. var[0] to var[2] remember the phase seen at each terminal in this step; var[3], the
-- direction the motor picture turns, follows the order of the first two phases.
if phase == NO_PHASE then return NONE end
if terminal <= 2 and phase <= 3 then
  var[terminal] = phase
  local a, b = var[0], var[1]
  if a >= 0 and b >= 0 and a ~= b then
    if (a + 1) % 3 == b then var[3] = 0 else var[3] = 1 end
  end
end
return ENDS_HERE
