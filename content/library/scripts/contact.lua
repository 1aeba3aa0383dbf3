-- Two-terminal contact, switch or fuse: conducts while state is 1. A normally closed contact is
-- stored with state 1 and handed the inverted state of its coil, so state 1 still means closed;
-- a fuse is stored closed and opens when it trips.
if terminal > 1 then return NONE end
if phase == NO_PHASE or state == 1 then return 1 - terminal end
return NONE
