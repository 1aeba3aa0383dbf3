# Level control of a tank with the floatless level relay FLR and its sensor LS: the sensor's
# electrodes E1 (short, top), E2 and E3 (long) go to the relay's inputs E1, E2 and E3, and the relay
# is fed from R and S. While the water stays below E1 the relay stands at rest, and the break side of
# its output (common to terminal 1) feeds the coil of the pump contactor MC, so the pump fills the
# tank; when the water reaches E1 the relay switches over and MC drops. It holds through E2: the
# water falling from E1 to E2 leaves the pump off, and only below E2 does the relay let go. The
# learner plays the water with the sensor's two level buttons (the upper one raises it, the lower
# one lowers it); the sensor starts at low water.
# The supply gives 220 V, so with "보기 > 객체전류" on the running pump shows its current, and the
# relay's label the small current its unit draws while it has operated. A load draws its power over
# the supply's voltage: the 750 W pump 750 / 220 = 3.409 A, "3.41A"; the relay's unit and the coil of
# MC keep the palette's 10 W, 10 / 220 = 0.045 A, "0.05A" (a contactor's label reads its coil).
title "물탱크 수위 제어 회로 (실배선)"
place "AC 전원RS(단상 2선식)" 60 120 name "전원" voltage 220 @src
place "플로트리스 계전기(액면제어용)" 240 120 name "FLR" namelabel 66 -20 currentlabel 102 -20 @flr
place "플로트리스 센서" 240 420 name "LS" set 2 @sensor
place "전자접촉기(4a1b형)" 540 120 name "MC" namelabel 34 -20 currentlabel 77 -20 @mc
place "AC 단상 전동기" 500 420 name "M" power 750 rating 10 namelabel 12 -20 currentlabel 27 -20 @pump
# The relay's supply and the common of its output from R and S.
wire red @src.0.0 95 240 220 240 220 100 @flr.1.0
wire red @src.0.0 95 230 210 230 210 90 @flr.0.2
wire black @src.0.1 120 250 230 250 230 110 @flr.1.1
# The electrodes.
wire blue @sensor.0.0 360 400 265 400 @flr.1.2
wire blue @sensor.0.1 380 390 300 390 @flr.1.3
wire blue @sensor.0.2 405 380 335 380 @flr.1.4
# The break side of the relay's output feeds the coil of MC.
wire yellow @flr.0.1 370 340 520 340 520 100 @mc.3.0
wire black @mc.3.1 610 80 20 80 20 270 @src.0.1
# The pump on two main poles of MC.
wire red @src.0.0 95 215 40 215 40 60 @mc.0.0
wire black @src.0.1 120 225 30 225 30 50 @mc.0.2
wire red @mc.0.3 555 380 670 380 @pump.0.0
wire black @mc.0.5 600 370 695 370 @pump.0.1
check
  step 3
  expect @mc pulled 1
  expect @mc current 0.05
  expect @pump turning 1
  expect @pump current 3.41
  expect @flr state 1
  expect @flr current 0
  press @sensor
  step 3
  release @sensor
  step 3
  expect @mc pulled 1
  expect @pump turning 1
  expect @pump current 3.41
  press @sensor
  step 3
  release @sensor
  step 3
  expect @flr state 2
  expect @flr current 0.05
  expect @mc pulled 0
  expect @mc current 0
  expect @pump turning 0
  expect @pump current 0
  # The water falls from E1 to E2: the relay holds, the pump stays off.
  press @sensor 2
  step 3
  release @sensor 2
  step 3
  expect @flr state 2
  expect @mc pulled 0
  expect @pump turning 0
  # Below E2 the relay lets go and the pump fills the tank again.
  press @sensor 2
  step 3
  release @sensor 2
  step 3
  expect @flr state 1
  expect @flr current 0
  expect @mc pulled 1
  expect @pump turning 1
  expect @pump current 3.41
  # Rising back to E2 does not stop it: only E1 does.
  press @sensor
  step 3
  release @sensor
  step 3
  expect @flr state 1
  expect @mc pulled 1
  expect @pump turning 1
end
