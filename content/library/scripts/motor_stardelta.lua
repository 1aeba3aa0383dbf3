-- Star-delta motor: windings U, V, W from terminals 0, 1, 2 to 3, 4, 5. A phase crosses its
-- winding to the other end, so a delta connection reaches the next winding; the engine's markers
-- decide whether all three windings are connected. var[3] makes the picture turn.
local other = NONE
if terminal >= 0 and terminal <= 2 then other = terminal + 3 end
if terminal >= 3 and terminal <= 5 then other = terminal - 3 end
if phase == NO_PHASE then return other end
if phase <= 3 then var[3] = 0 end
return other
