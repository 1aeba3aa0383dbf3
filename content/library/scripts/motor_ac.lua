-- AC motor (single-phase on terminals 0 and 1, three-phase on 0 to 2): the signal ends in the
-- motor. var[0] to var[2] remember the supply line (phase 0 to 2) seen at each terminal in this
-- step. The motor turns once two of its terminals have seen different lines, as the engine runs it;
-- var[3], the direction the picture turns, follows the order of the first such pair: 0 when the
-- later terminal's line follows the earlier one's in the order 0, 1, 2.
if phase == NO_PHASE then return NONE end
if terminal <= 2 and phase <= 2 then
  var[terminal] = phase
  for i = 0, 1 do
    for j = i + 1, 2 do
      local a, b = var[i], var[j]
      if a >= 0 and b >= 0 and a ~= b then
        if (a + j - i) % 3 == b then var[3] = 0 else var[3] = 1 end
        return ENDS_HERE
      end
    end
  end
end
return ENDS_HERE
