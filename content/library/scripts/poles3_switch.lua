-- Three poles that conduct while state is 1 (breakers, knife switches, main contacts):
-- terminals 0, 1, 2 on the line side, 3, 4, 5 on the load side.
local other = NONE
if terminal >= 0 and terminal <= 2 then other = terminal + 3 end
if terminal >= 3 and terminal <= 5 then other = terminal - 3 end
if phase == NO_PHASE or state == 1 then return other end
return NONE
