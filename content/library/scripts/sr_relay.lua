-- SR relay: 0 the supply input, 1 reset, 2 set, 3 their common return; 4 and 5 are the outputs,
-- which the engine drives as a 12 V or 24 V source.
if terminal >= 0 and terminal <= 2 then return 3 end
if terminal == 3 then return 0 end
if phase == NO_PHASE then
  if terminal == 4 then return 5 end
  if terminal == 5 then return 4 end
end
return NONE
