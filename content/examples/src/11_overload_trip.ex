# Overload: the motor runs through the main contact of MC and the heater of the thermal relay THR,
# whose rating is set below the motor's current (750 W at 220 V is 3.41 A; THR is set to
# 2 A). THR trips, its b contact drops MC, and its a contact lights the alarm lamp YL.
# Readings (the engine's rule: a load draws its power over the supply's voltage): the 10 W coil MC on
# 220 V 10 / 220 = 0.045 A, shown 0.05; the 60 W lamp 60 / 220 = 0.273 A, shown 0.27; the 750 W motor
# 750 / 220 = 3.409 A, shown 3.41. The thermal relay measures the voltage over the motor's resistance,
# 220 / (220 * 220 / 750) = 3.409 A, kept to the nearest hundredth: 3.41. MC pulls in in the first
# step after the switch, its main contact follows it in the second, in which the motor runs and the
# relay, over its 2 A, trips; its b contact follows in the third and drops MC.
title "열동 계전기 과부하 트립 회로"
origin 100 100
place POWER AC220V 0 0
place SWITCHCOIL MC-3P 100 0 name "MC"
place OUTPUTCOIL THR 100 90 name "THR" rating 2 label -14 45 @thr
place MOTOR IM-1P 80 180 name "M" @motor
place SWITCHCOIL THR-b 300 0 name "THR"
place SWITCH TS-a 300 90 name "TS" label iec 58 45 @sw
place OUTPUTCOIL MC 300 180 name "MC" @coil
place SWITCHCOIL THR-a 400 0 name "THR"
place FUSE&LAMP YL 400 90 name "YL" @alarm
wire 45 0 125 0
wire 125 0 345 0
wire 345 0 445 0
wire 45 90 45 360
wire 45 360 125 360
wire 125 360 345 360
wire 345 360 445 360
wire 125 270 125 360
wire 345 270 345 360
wire 445 180 445 360
check
  step 2
  expect @motor turning 0
  expect @thr current 0
  press @sw
  step 2
  expect @coil powered 1
  expect @coil current 0.05
  expect @motor current 3.41
  expect @thr current 3.41
  step 8
  expect @thr tripped 1
  expect @thr current 0
  expect @coil powered 0
  expect @coil current 0
  expect @motor turning 0
  expect @motor current 0
  expect @alarm powered 1
  expect @alarm current 0.27
  # Nothing was overloaded: no element shows the red cross of a trip.
  expect @coil tripped 0
  expect @motor tripped 0
  expect @alarm tripped 0
end
