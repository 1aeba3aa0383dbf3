-- Floatless and temperature relays: 0 and 1 the supply, which the signal crosses; the sensor
-- terminals from 2 on are read by the engine and pass nothing.
if terminal == 0 then return 1 end
if terminal == 1 then return 0 end
return NONE
