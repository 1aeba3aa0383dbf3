# Level control of a tank: the low-level switch LS1 (closes when the water falls to it) starts the
# pump relay MC (pump motor M), which holds itself until the high-level switch LS2 (opens when the tank is full)
# drops it. The learner plays the water by pressing the two switches.
# Readings (the engine's rule: a load draws its power over the supply's voltage): the 10 W coil MC on
# 220 V 10 / 220 = 0.045 A, shown 0.05; the 750 W pump motor 750 / 220 = 3.409 A, shown 3.41.
title "물탱크 수위 제어 회로 (급수 펌프)"
origin 100 100
place POWER AC220V 0 0
place SWITCH LS-b 100 0 name "LS2" label iec 58 45 @high
place SWITCH LS-a 100 90 name "LS1" label iec 58 45 @low
place OUTPUTCOIL MC 100 180 name "MC" @coil
place SWITCHCOIL a 200 90 name "MC"
place SWITCHCOIL a 300 0 name "MC"
place MOTOR IM-1P 300 90 name "M" @pump
wire 45 0 145 0
wire 145 0 345 0
wire 145 90 245 90
wire 145 180 245 180
wire 45 90 45 360
wire 45 360 145 360
wire 145 360 345 360
wire 145 270 145 360
wire 345 180 345 360
check
  step 3
  expect @pump turning 0
  expect @pump current 0
  press @low
  step 3
  release @low
  step 3
  expect @coil powered 1
  expect @coil current 0.05
  expect @pump turning 1
  expect @pump current 3.41
  press @high
  step 3
  expect @pump turning 0
  expect @pump current 0
  expect @coil current 0
  release @high
  step 3
  expect @pump turning 0
  # Nothing was overloaded: no element shows the red cross of a trip.
  expect @coil tripped 0
  expect @pump tripped 0
end
