# Star-delta starting: START pulls in the main contactor MCM, which holds itself and energises the
# on-delay timer T and the star contactor MCS (through the b contact of T). When T's set time is
# over, its b contact drops MCS and its a contact pulls in the delta contactor MCD. MCS and MCD
# lock each other out. YL shows star, RL delta.
# The main circuit on the right: the 3-phase 380 V supply feeds the motor M (IM-YD, 2,200 W) at U1,
# V1, W1 through the main contacts of MCM. The contacts of MCS join U2, V2, W2 to the star point;
# those of MCD join U2 to line V, V2 to line W and W2 to line U (delta).
# Readings (the engine's rule: a load draws its power over the supply's voltage): the 10 W contactor coils
# on 220 V 10 / 220 = 0.045 A, shown 0.05; the timer's 5 W coil 5 / 220 = 0.023 A, shown 0.02, for as
# long as it is supplied; the 60 W lamps 60 / 220 = 0.273 A, shown 0.27. The motor in delta
# 2,200 / 380 = 5.789 A, shown 5.79; in star each winding has 380 / √3 V across it and the motor
# draws a third of that, 1.930 A, shown 1.93. The voltage at its terminals is 380 V in both.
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
place POWER 3P380V 900 0
place SWITCHCOIL MC-3P 900 180 name "MCM"
place MOTOR IM-YD 900 360 name "M" power 2200 @motor
place SWITCHCOIL MC-3P 900 540 name "MCS"
place SWITCHCOIL MC-3P 1100 540 name "MCD"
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
wire 925 90 925 180
wire 945 90 945 180
wire 965 90 965 180
wire 925 270 925 330
wire 925 330 925 360
wire 945 270 945 300
wire 945 300 945 360
wire 965 270 965 315
wire 965 315 965 360
wire 925 450 925 480
wire 925 480 925 540
wire 945 450 945 495
wire 945 495 945 540
wire 965 450 965 510
wire 965 510 965 540
wire 925 630 945 630
wire 945 630 965 630
wire 925 480 1125 480
wire 1125 480 1125 540
wire 945 495 1145 495
wire 1145 495 1145 540
wire 965 510 1165 510
wire 1165 510 1165 540
wire 1125 630 1125 720
wire 1125 720 1285 720
wire 1285 720 1285 300
wire 1285 300 945 300
wire 1145 630 1145 700
wire 1145 700 1265 700
wire 1265 700 1265 315
wire 1265 315 965 315
wire 1165 630 1165 680
wire 1165 680 1245 680
wire 1245 680 1245 330
wire 1245 330 925 330
check
  step 3
  expect @timer current 0
  expect @motor turning 0
  expect @motor current 0
  press @start
  step 3
  release @start
  step 3
  expect @mcm powered 1
  expect @mcm current 0.05
  expect @mcs powered 1
  expect @mcs current 0.05
  expect @yl powered 1
  expect @yl current 0.27
  expect @mcd powered 0
  expect @mcd current 0
  expect @timer current 0.02
  expect @motor turning 1
  expect @motor powered 1
  expect @motor current 1.93
  expect @motor voltage 380
  step 10
  expect @mcs powered 1
  expect @mcs current 0.05
  expect @mcd powered 0
  expect @timer current 0.02
  expect @motor turning 1
  expect @motor current 1.93
  step 30
  expect @mcs powered 0
  expect @mcs current 0
  expect @yl powered 0
  expect @yl current 0
  expect @mcd powered 1
  expect @mcd current 0.05
  expect @rl powered 1
  expect @rl current 0.27
  expect @mcm powered 1
  expect @mcm current 0.05
  expect @timer current 0.02
  expect @motor turning 1
  expect @motor powered 1
  expect @motor current 5.79
  expect @motor voltage 380
  press @stop
  step 3
  release @stop
  step 3
  expect @mcm powered 0
  expect @mcm current 0
  expect @mcd powered 0
  expect @mcd current 0
  expect @mcs powered 0
  expect @mcs current 0
  expect @timer current 0
  expect @rl powered 0
  expect @rl current 0
  expect @motor turning 0
  expect @motor powered 0
  expect @motor current 0
  # Nothing was overloaded: no element shows the red cross of a trip.
  expect @mcm tripped 0
  expect @mcs tripped 0
  expect @yl tripped 0
  expect @timer tripped 0
  expect @mcd tripped 0
  expect @rl tripped 0
  expect @motor tripped 0
end
