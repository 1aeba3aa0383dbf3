# Overload trip: the motor runs through the main poles of MC and the heater of the thermal relay
# THR. THR is set to 5 A and the 2200 W motor draws 10 A from the 220 V supply, so once PB starts
# it THR trips by the motor's current: its break contact 95-96 in the coil's return drops MC, and
# its make contact 97-98 lights the yellow alarm lamp YL.
title "열동 계전기 트립 회로 (실배선)"
place "AC 전원RST(3상 3선식)" 60 60 name "전원" voltage 220 @src
place "전자접촉기(4a1b형)" 80 260 name "MC" @mc
place "열동과전류계전기" 75 470 name "THR" rating 5 @thr
place "누름스위치" 400 260 name "PB" @pb
place "표시등(황색)" 560 260 name "YL" @yl
place "AC 3상 전동기" 40 760 name "M" power 2200 @motor
# Main circuit: R, S, T through the main poles of MC and the heater of THR to the motor.
wire red @src.0.0 @mc.0.0
wire black @src.0.1 120 200 @mc.0.1
wire blue @src.0.2 145 210 @mc.0.2
wire red @mc.0.3 @thr.0.0
wire black @mc.0.4 @thr.0.1
wire blue @mc.0.5 @thr.0.2
wire red @thr.0.3 210 700 @motor.0.0
wire black @thr.0.4 235 690 @motor.0.1
wire blue @thr.0.5 260 680 @motor.0.2
# Control circuit from T and S: PB starts MC, which holds itself; the coil returns through 95-96.
wire yellow @src.0.2 145 150 380 150 380 385 @pb.1.0
wire yellow @pb.1.1 480 385 480 235 @mc.3.0
wire yellow @pb.1.0 410 440 @mc.1.1
wire yellow @mc.1.0 185 305 185 245 @mc.3.0
wire black @mc.3.1 150 250 40 250 40 565 @thr.1.0
wire black @thr.1.1 110 640 30 640 30 170 @src.0.1
# The alarm: 97-98 lights YL while THR is tripped.
wire yellow @mc.1.1 225 405 225 650 135 650 @thr.2.0
wire yellow @thr.2.1 205 565 205 480 @yl.0.0
wire black @yl.0.1 625 660 20 660 20 180 @src.0.1
check
  step 3
  expect @motor turning 0
  expect @thr tripped 0
  press @pb
  step 2
  release @pb
  step 3
  expect @thr tripped 1
  expect @mc pulled 0
  expect @motor turning 0
  expect @yl lit 1
end
