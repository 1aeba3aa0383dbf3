# Counter: PB1 counts, PB2 resets; at the preset (3) the a contact of C1 lights the lamp.
# Readings (the engine's rule: a load draws its power over the supply's voltage): the counter's 5 W coil on
# 220 V 5 / 220 = 0.023 A, shown 0.02, all along (it is supplied from the start); the 60 W lamp
# 60 / 220 = 0.273 A, shown 0.27.
title "카운터 회로 (3회 계수 후 점등)"
origin 200 100
place POWER AC220V -100 0
place SWITCH PB-a 0 0 name "PB2" label iec 58 45 @reset
place SWITCH PB-a 100 0 name "PB1" label iec 58 45 @count
place OUTPUTCOIL CNT 200 90 name "C1" label 66 38 @counter
place SWITCHCOIL CNT-a 300 0 name "C1"
place FUSE&LAMP RL 300 90 name "RL" @lamp
wire -55 0 45 0
wire 45 0 145 0
wire 145 0 245 0
wire 245 0 345 0
wire 245 0 245 90
wire 145 90 145 125 200 125
wire 45 90 45 145 200 145
wire -55 90 -55 360
wire -55 360 245 360
wire 245 360 345 360
wire 245 180 245 360
wire 345 180 345 360
check
  step 2
  expect @counter current 0.02
  expect @lamp current 0
  press @count
  step 2
  release @count
  step 2
  press @count
  step 2
  release @count
  step 2
  expect @lamp powered 0
  press @count
  step 2
  release @count
  step 2
  expect @counter state 1
  expect @counter current 0.02
  expect @lamp powered 1
  expect @lamp current 0.27
  press @reset
  step 2
  release @reset
  step 2
  expect @lamp powered 0
  expect @lamp current 0
  expect @counter current 0.02
  # Nothing was overloaded: no element shows the red cross of a trip.
  expect @counter tripped 0
  expect @lamp tripped 0
end
