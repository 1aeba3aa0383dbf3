# Forward and reverse running of a motor: contactors MCF and MCR hold themselves and lock each
# other out with their b contacts; PB0 stops either. The motor runs through an a contact of
# whichever contactor is in; RL shows forward, GL reverse.
# Readings (the engine's rule: a load draws its power over the supply's voltage): the 10 W coils on 220 V
# 10 / 220 = 0.045 A, shown 0.05; the 60 W lamps 60 / 220 = 0.273 A, shown 0.27; the 750 W motor
# 750 / 220 = 3.409 A, shown 3.41.
title "전동기 정역 운전 회로 (인터록)"
origin 100 100
place POWER AC220V 0 0
place SWITCH PB-b 100 0 name "PB0" label iec 58 45 @stop
place SWITCH PB-a 100 90 name "PBF" label iec 58 45 @fwd
place SWITCHCOIL b 100 180 name "MCR"
place OUTPUTCOIL MC 100 270 name "MCF" @mcf
place SWITCHCOIL a 200 90 name "MCF"
place SWITCH PB-a 300 90 name "PBR" label iec 58 45 @rev
place SWITCHCOIL b 300 180 name "MCF"
place OUTPUTCOIL MC 300 270 name "MCR" @mcr
place SWITCHCOIL a 400 90 name "MCR"
place SWITCHCOIL a 500 0 name "MCF"
place FUSE&LAMP RL 500 90 name "RL" @rl
place SWITCHCOIL a 600 0 name "MCR"
place FUSE&LAMP GL 600 90 name "GL" @gl
place SWITCHCOIL a 700 0 name "MCF"
place MOTOR IM-1P 700 90 name "M" @motor
place SWITCHCOIL a 800 0 name "MCR"
wire 45 0 145 0
wire 145 0 545 0
wire 545 0 645 0
wire 645 0 745 0
wire 745 0 845 0
wire 145 90 245 90
wire 245 90 345 90
wire 345 90 445 90
wire 145 180 245 180
wire 345 180 445 180
wire 845 90 745 90
wire 545 180 545 360
wire 645 180 645 360
wire 745 180 745 360
wire 45 90 45 360
wire 45 360 145 360
wire 145 360 345 360
wire 345 360 545 360
wire 545 360 645 360
wire 645 360 745 360
check
  step 3
  press @fwd
  step 3
  release @fwd
  step 3
  expect @mcf powered 1
  expect @mcf current 0.05
  expect @rl powered 1
  expect @rl current 0.27
  expect @motor turning 1
  expect @motor current 3.41
  press @rev
  step 3
  release @rev
  step 3
  expect @mcr powered 0
  expect @mcr current 0
  expect @gl powered 0
  expect @gl current 0
  press @stop
  step 3
  release @stop
  step 3
  expect @mcf powered 0
  expect @mcf current 0
  expect @motor turning 0
  expect @motor current 0
  press @rev
  step 3
  release @rev
  step 3
  expect @mcr powered 1
  expect @mcr current 0.05
  expect @gl powered 1
  expect @gl current 0.27
  expect @motor turning 1
  expect @motor current 3.41
  expect @mcf powered 0
  expect @mcf current 0
  # Nothing was overloaded: no element shows the red cross of a trip.
  expect @mcf tripped 0
  expect @rl tripped 0
  expect @motor tripped 0
  expect @mcr tripped 0
  expect @gl tripped 0
end
