-- Two-terminal loads and conductors (coils, lamps, bells, buzzers, timer coils): the signal
-- crosses the element so the path search reaches the other pole.
if terminal == 0 then return 1 end
if terminal == 1 then return 0 end
return NONE
