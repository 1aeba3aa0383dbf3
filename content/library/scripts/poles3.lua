-- Three poles that always conduct (thermal relay heaters, pass-through parts): terminals 0, 1, 2
-- on the line side join 3, 4, 5 on the load side. The thermal relay's current is taken over
-- terminals 0 and 3, the two ends of its first pole.
if terminal >= 0 and terminal <= 2 then return terminal + 3 end
if terminal >= 3 and terminal <= 5 then return terminal - 3 end
return NONE
