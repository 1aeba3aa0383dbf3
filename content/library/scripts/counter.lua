-- Counter: 0 and 1 the coil, 2 the count input, 3 the reset input; both inputs return over
-- terminal 1, so closing one of them closes a path through the counter.
if terminal == 0 then return 1 end
if terminal == 1 then return 0 end
if terminal == 2 or terminal == 3 then return 1 end
return NONE
