# On-delay: the switch energises timer T (3 s); the timed a contact of T lights the lamp when the
# time is over, and opens at once when the switch is turned off.
title "온 딜레이 타이머로 램프 늦게 켜기"
origin 100 100
place POWER AC220V 0 0
place SWITCH TS-a 100 0 name "TS" label iec 58 45 @sw
place OUTPUTCOIL T-ON 100 90 name "T" @timer
place SWITCHCOIL T-a 200 0 name "T"
place FUSE&LAMP GL 200 90 name "GL" @lamp
wire 45 0 145 0
wire 145 0 245 0
wire 45 90 45 270
wire 45 270 145 270
wire 145 270 245 270
wire 145 180 145 270
wire 245 180 245 270
check
  press @sw
  step 20
  expect @lamp powered 0
  step 20
  expect @lamp powered 1
  release @sw
  step 2
  expect @lamp powered 0
end
