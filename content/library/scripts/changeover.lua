-- Changeover contact: terminal 0 common, 1 the normally open side, 2 the normally closed side.
if terminal == 0 then
  if phase == NO_PHASE or state == 1 then return 1 else return 2 end
end
if terminal == 1 then
  if phase == NO_PHASE or state == 1 then return 0 else return NONE end
end
if terminal == 2 then
  if phase == NO_PHASE or state == 0 then return 0 else return NONE end
end
return NONE
