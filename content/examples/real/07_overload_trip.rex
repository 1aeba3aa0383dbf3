# Overload trip (every part rated for 380 V): the three-phase motor M runs on the 380 V supply through the main poles of MC and
# the heater of the thermal relay THR, set to 8 A; behind STOP (PB0) PB1 starts MC, whose auxiliary
# make contact 43-44 holds it, and the coil returns through 95-96 of THR. The 2200 W motor draws
# 5.79 A and runs. While PB2 is held, MC2 puts a second 2200 W motor M2 on the same heater: the
# current rises above 8 A, THR trips, its break contact 95-96 drops MC and its make contact 97-98
# lights the yellow alarm lamp YL.
# Readings: a load draws its power over the supply's voltage, so a motor 2200 / 380 = 5.789 A,
# "5.79A", and the coils and YL of the palette's 10 W 10 / 380 = 0.026 A, "0.03A" (a contactor's label
# reads its coil). The heater measures the supply's voltage over the resistance of the loads behind
# it, kept to the nearest hundredth: one motor 380 / (380 * 380 / 2200) = 5.789 A, "5.79A"; both
# 11.578 A, over the 8 A setting, so it trips, opens and then carries nothing.
title "열동 계전기 트립 회로 (실배선)"
place "AC 전원RST(3상 3선식)" 80 90 name "전원" voltage 380 @src
place "전자접촉기(4a1b형)" 100 290 name "MC" ratedvoltage 380 namelabel -21 0 currentlabel -53 20 @mc
place "열동과전류계전기" 95 500 name "THR" rating 8 ratedvoltage 380 namelabel -29 -10 currentlabel -53 100 @thr
place "전자접촉기(4a1b형)" 300 670 name "MC2" ratedvoltage 380 namelabel -29 -5 currentlabel -53 35 @mc2
place "누름스위치" 460 320 name "PB0" @stop
place "누름스위치" 580 320 name "PB1" @pb1
place "누름스위치" 700 320 name "PB2" @pb2
place "표시등(황색)" 840 290 name "YL" ratedvoltage 380 currentlabel -53 -15 @yl
place "AC 3상 전동기" 100 860 name "M" power 2200 rating 10 ratedvoltage 380 @motor
place "AC 3상 전동기" 420 890 name "M2" power 2200 rating 10 ratedvoltage 380 namelabel 229 -20 currentlabel 252 -20 @motor2
# The wires come down onto the screws at the contactors' tops, so their names and readings stand
# beside them, clear of every wire, where a teacher reads them with "보기 > 객체전류" on.
# Main circuit: R, S, T through MC and the heater of THR to M, and through MC2 to M2.
wire red @src.0.0 @mc.0.0
wire black @src.0.1 140 230 @mc.0.1
wire blue @src.0.2 165 240 @mc.0.2
wire red @mc.0.3 @thr.0.0
wire black @mc.0.4 @thr.0.1
wire blue @mc.0.5 @thr.0.2
wire red @thr.0.3 120 750 210 750 @motor.0.0
wire black @thr.0.4 145 740 235 740 @motor.0.1
wire blue @thr.0.5 165 730 260 730 @motor.0.2
wire red @thr.0.3 120 640 @mc2.0.0
wire black @thr.0.4 145 650 @mc2.0.1
wire blue @thr.0.5 165 660 @mc2.0.2
wire red @mc2.0.3 315 870 @motor2.0.0
wire black @mc2.0.4 335 860 @motor2.0.1
wire blue @mc2.0.5 360 850 @motor2.0.2
# Control circuit from T: STOP, then PB1 with the holding contact 43-44 of MC across it.
wire yellow @src.0.2 165 180 450 180 450 410 @stop.0.0
wire yellow @stop.0.1 550 410 550 445 @pb1.1.0
wire yellow @pb1.1.0 590 500 690 500 690 445 @pb2.1.0
wire yellow @pb1.1.0 590 485 180 485 @mc.1.1
wire yellow @pb1.1.1 660 445 660 260 180 260 @mc.1.0
wire yellow @mc.1.0 205 335 205 275 125 275 @mc.3.0
# The coil of MC returns to S through 95-96 of THR.
wire black @mc.3.1 170 285 40 285 40 595 @thr.1.0
wire black @thr.1.1 130 670 30 670 30 200 @src.0.1
# PB2 pulls in MC2 while it is held.
wire green @pb2.1.1 780 445 780 630 @mc2.3.0
wire black @mc2.3.1 370 645 @yl.0.1
# The alarm: 97-98 lights YL while THR is tripped.
wire yellow @mc.1.1 225 435 225 680 155 680 @thr.2.0
wire yellow @thr.2.1 205 595 205 520 @yl.0.0
wire black @yl.0.1 925 455 925 700 20 700 20 210 @src.0.1
check
  step 3
  expect @motor turning 0
  expect @motor current 0
  expect @thr tripped 0
  expect @thr current 0
  press @pb1
  step 3
  release @pb1
  step 10
  expect @mc pulled 1
  expect @mc current 0.03
  expect @motor turning 1
  expect @motor current 5.79
  expect @thr tripped 0
  expect @thr current 5.79
  expect @mc2 current 0
  expect @motor2 current 0
  expect @yl lit 0
  expect @yl current 0
  press @pb2
  step 3
  expect @thr tripped 1
  expect @thr current 0
  expect @mc pulled 0
  expect @mc current 0
  expect @mc2 current 0.03
  expect @motor turning 0
  expect @motor current 0
  expect @motor2 turning 0
  expect @motor2 current 0
  expect @yl lit 1
  expect @yl current 0.03
  release @pb2
  step 3
  expect @mc pulled 0
  expect @mc2 current 0
  expect @yl lit 1
  expect @yl current 0.03
  expect @thr current 0
  press @thr
  step 3
  release @thr
  step 3
  expect @thr tripped 0
  expect @thr current 0
  expect @yl lit 0
  expect @yl current 0
  press @pb1
  step 3
  release @pb1
  step 10
  expect @mc pulled 1
  expect @mc current 0.03
  expect @motor turning 1
  expect @motor current 5.79
  expect @thr current 5.79
end
