-- PLC unit: 0 and 1 the supply, handed on to 2 and 3; inputs 4 to 35 return over the supply's
-- terminal 1, outputs 36 to 67 are fed from terminal 0 while the PLC sets their bit.
if terminal == 0 then return 2 end
if terminal == 1 then return 3 end
if terminal == 2 then return 0 end
if terminal == 3 then return 1 end
if terminal >= 4 and terminal <= 35 then return 1 end
if terminal >= 36 and terminal <= 67 then return 0 end
return NONE
