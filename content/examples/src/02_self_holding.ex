# Self-holding with stop: START (PB1) pulls in MC, the a contact of MC across START holds it, STOP
# (PB0) drops it out. A red lamp shows MC running.
# Readings (the engine's rule: a load draws its power over the supply's voltage): the 10 W coil MC on
# 220 V 10 / 220 = 0.045 A, shown 0.05; the 60 W lamp 60 / 220 = 0.273 A, shown 0.27.
title "자기유지 회로 (정지 우선)"
origin 100 100
place POWER AC220V 0 0
place SWITCH PB-b 100 0 name "PB0" label iec 58 45 @stop
place SWITCH PB-a 100 90 name "PB1" label iec 58 45 @start
place OUTPUTCOIL MC 100 180 name "MC" @coil
place SWITCHCOIL a 200 90 name "MC"
place SWITCHCOIL a 300 0 name "MC"
place FUSE&LAMP RL 300 90 name "RL" @lamp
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
  expect @coil powered 0
  expect @lamp powered 0
  press @start
  step 3
  expect @coil powered 1
  expect @coil current 0.05
  expect @lamp powered 1
  expect @lamp current 0.27
  release @start
  step 3
  expect @coil powered 1
  expect @coil current 0.05
  expect @lamp powered 1
  expect @lamp current 0.27
  press @stop
  step 3
  expect @coil powered 0
  expect @coil current 0
  expect @lamp powered 0
  expect @lamp current 0
  release @stop
  step 3
  expect @coil powered 0
  expect @lamp powered 0
  # Nothing was overloaded: no element shows the red cross of a trip.
  expect @coil tripped 0
  expect @lamp tripped 0
end
