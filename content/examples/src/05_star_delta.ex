# Star-delta starting: START pulls in the main contactor MCM, which holds itself and energises the
# on-delay timer T and the star contactor MCS (through the b contact of T). When T's set time is
# over, its b contact drops MCS and its a contact pulls in the delta contactor MCD. MCS and MCD
# lock each other out. YL shows star, RL delta.
title "Y-Δ 기동 회로 (타이머)"
origin 100 100
place POWER AC220V 0 0
place SWITCH PB-b 100 0 name "PB0" label iec 58 45 @stop
place SWITCH PB-a 100 90 name "PB1" label iec 58 45 @start
place OUTPUTCOIL MC 100 180 name "MCM" @mcm
place SWITCHCOIL a 200 90 name "MCM"
place OUTPUTCOIL T-ON 300 180 name "T" @timer
place SWITCHCOIL T-b 400 180 name "T"
place SWITCHCOIL b 400 270 name "MCD"
place OUTPUTCOIL MC 400 360 name "MCS" @mcs
place SWITCHCOIL T-a 500 180 name "T"
place SWITCHCOIL b 500 270 name "MCS"
place OUTPUTCOIL MC 500 360 name "MCD" @mcd
place SWITCHCOIL a 600 0 name "MCS"
place FUSE&LAMP YL 600 90 name "YL" @yl
place SWITCHCOIL a 700 0 name "MCD"
place FUSE&LAMP RL 700 90 name "RL" @rl
wire 45 0 145 0
wire 145 0 645 0
wire 645 0 745 0
wire 145 90 245 90
wire 145 180 245 180
wire 245 180 345 180
wire 345 180 445 180
wire 445 180 545 180
wire 145 270 145 450
wire 345 270 345 450
wire 645 180 645 450
wire 745 180 745 450
wire 45 90 45 450
wire 45 450 145 450
wire 145 450 345 450
wire 345 450 445 450
wire 445 450 545 450
wire 545 450 645 450
wire 645 450 745 450
check
  step 3
  press @start
  step 3
  release @start
  step 3
  expect @mcm powered 1
  expect @mcs powered 1
  expect @yl powered 1
  expect @mcd powered 0
  step 10
  expect @mcs powered 1
  expect @mcd powered 0
  step 30
  expect @mcs powered 0
  expect @yl powered 0
  expect @mcd powered 1
  expect @rl powered 1
  expect @mcm powered 1
  press @stop
  step 3
  release @stop
  step 3
  expect @mcm powered 0
  expect @mcd powered 0
  expect @mcs powered 0
  expect @rl powered 0
end
