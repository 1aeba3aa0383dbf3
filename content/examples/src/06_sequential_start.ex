# Sequential start: motor M2 can be started only while M1 runs (an a contact of MC1 in the coil
# circuit of MC2); PB0 stops both, and M2 stops whenever M1 stops.
# Readings (the engine's rule: a load draws its power over the supply's voltage): the 10 W coils on 220 V
# 10 / 220 = 0.045 A, shown 0.05; the 750 W motors 750 / 220 = 3.409 A, shown 3.41.
title "전동기 순차 기동 회로"
origin 100 100
place POWER AC220V 0 0
place SWITCH PB-b 100 0 name "PB0" label iec 58 45 @stop
place SWITCH PB-a 100 90 name "PB1" label iec 58 45 @pb1
place OUTPUTCOIL MC 100 180 name "MC1" @mc1
place SWITCHCOIL a 200 90 name "MC1"
place SWITCH PB-a 300 90 name "PB2" label iec 58 45 @pb2
place SWITCHCOIL a 300 180 name "MC1"
place OUTPUTCOIL MC 300 270 name "MC2" @mc2
place SWITCHCOIL a 400 90 name "MC2"
place SWITCHCOIL a 500 0 name "MC1"
place MOTOR IM-1P 500 90 name "M1" @m1
place SWITCHCOIL a 600 0 name "MC2"
place MOTOR IM-1P 600 90 name "M2" @m2
wire 45 0 145 0
wire 145 0 545 0
wire 545 0 645 0
wire 145 90 245 90
wire 245 90 345 90
wire 345 90 445 90
wire 145 180 245 180
wire 345 180 445 180
wire 145 270 145 360
wire 545 180 545 360
wire 645 180 645 360
wire 45 90 45 360
wire 45 360 145 360
wire 145 360 345 360
wire 345 360 545 360
wire 545 360 645 360
check
  step 3
  press @pb2
  step 3
  release @pb2
  step 3
  expect @mc2 powered 0
  expect @mc2 current 0
  expect @m2 turning 0
  expect @m2 current 0
  press @pb1
  step 3
  release @pb1
  step 3
  expect @mc1 powered 1
  expect @mc1 current 0.05
  expect @m1 turning 1
  expect @m1 current 3.41
  expect @m2 turning 0
  expect @m2 current 0
  press @pb2
  step 3
  release @pb2
  step 3
  expect @mc2 powered 1
  expect @mc2 current 0.05
  expect @m2 turning 1
  expect @m2 current 3.41
  expect @m1 current 3.41
  press @stop
  step 3
  release @stop
  step 3
  expect @mc1 powered 0
  expect @mc2 powered 0
  expect @m1 turning 0
  expect @m1 current 0
  expect @m2 turning 0
  expect @m2 current 0
  expect @mc1 current 0
  expect @mc2 current 0
  # Nothing was overloaded: no element shows the red cross of a trip.
  expect @mc1 tripped 0
  expect @m1 tripped 0
  expect @mc2 tripped 0
  expect @m2 tripped 0
end
