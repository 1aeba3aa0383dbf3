# Interlock: relays R1 and R2 each hold themselves, and the b contact of each sits in the other's
# coil circuit, so only the one started first can run. PB0 stops both.
# Readings (the engine's rule: a load draws its power over the supply's voltage): the 10 W relay coils on
# 220 V 10 / 220 = 0.045 A, shown 0.05; the 60 W lamps 60 / 220 = 0.273 A, shown 0.27.
title "인터록 회로 (선입력 우선)"
origin 100 100
place POWER AC220V 0 0
place SWITCH PB-b 100 0 name "PB0" label iec 58 45 @stop
place SWITCH PB-a 100 90 name "PB1" label iec 58 45 @pb1
place SWITCHCOIL b 100 180 name "R2"
place OUTPUTCOIL R 100 270 name "R1" @r1
place SWITCHCOIL a 200 90 name "R1"
place SWITCH PB-a 300 90 name "PB2" label iec 58 45 @pb2
place SWITCHCOIL b 300 180 name "R1"
place OUTPUTCOIL R 300 270 name "R2" @r2
place SWITCHCOIL a 400 90 name "R2"
place SWITCHCOIL a 500 0 name "R1"
place FUSE&LAMP RL 500 90 name "RL" @rl
place SWITCHCOIL a 600 0 name "R2"
place FUSE&LAMP YL 600 90 name "YL" @yl
wire 45 0 145 0
wire 145 0 545 0
wire 545 0 645 0
wire 145 90 245 90
wire 245 90 345 90
wire 345 90 445 90
wire 145 180 245 180
wire 345 180 445 180
wire 545 180 545 360
wire 645 180 645 360
wire 45 90 45 360
wire 45 360 145 360
wire 145 360 345 360
wire 345 360 545 360
wire 545 360 645 360
check
  step 3
  press @pb1
  step 3
  release @pb1
  step 3
  expect @r1 powered 1
  expect @r1 current 0.05
  expect @rl powered 1
  expect @rl current 0.27
  press @pb2
  step 3
  release @pb2
  step 3
  expect @r2 powered 0
  expect @r2 current 0
  expect @yl powered 0
  expect @yl current 0
  expect @r1 powered 1
  press @stop
  step 3
  release @stop
  step 3
  expect @r1 powered 0
  expect @r1 current 0
  expect @rl powered 0
  expect @rl current 0
  press @pb2
  step 3
  release @pb2
  step 3
  expect @r2 powered 1
  expect @r2 current 0.05
  expect @yl powered 1
  expect @yl current 0.27
  press @pb1
  step 3
  release @pb1
  step 3
  expect @r1 powered 0
  expect @r1 current 0
  expect @r2 powered 1
  expect @r2 current 0.05
  # Nothing was overloaded: no element shows the red cross of a trip.
  expect @r1 tripped 0
  expect @rl tripped 0
  expect @r2 tripped 0
  expect @yl tripped 0
end
