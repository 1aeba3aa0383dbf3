# Overload trip: the motor runs through the main poles of MC and the heater of the thermal relay
# THR. The learner trips THR with its trip button, as a fitter tests the relay: its break contact
# 95-96 in the coil's return drops MC, and its make contact 97-98 lights the yellow alarm lamp YL.
title "열동 계전기 트립 회로 (실배선)"
place "AC 전원RST(3상 3선식)" 500 20 name "전원" @src
place "누름스위치" 240 180 name "PB" @pb
place "전자접촉기(4a1b형)" 440 180 name "MC" @mc
place "열동과전류계전기" 440 400 name "THR" @thr
place "AC 3상 전동기" 440 700 name "M" @motor
place "표시등(황색)" 800 180 name "YL" @yl
wire red @src.0.0 455 130 @mc.0.0
wire black @src.0.1 475 140 @mc.0.1
wire blue @src.0.2 500 150 @mc.0.2
wire red @mc.0.3 460 360 @thr.0.0
wire black @mc.0.4 480 365 @thr.0.1
wire blue @mc.0.5 505 370 @thr.0.2
wire red @thr.0.3 610 600 @motor.0.0
wire black @thr.0.4 635 610 @motor.0.1
wire blue @thr.0.5 660 620 @motor.0.2
wire yellow @src.0.0 220 118 220 305 @pb.1.0
wire yellow @pb.1.1 320 305 320 160 465 160 @mc.3.0
wire yellow @pb.1.0 250 385 520 385 @mc.1.1
wire yellow @mc.1.0 540 225 540 175 465 175 @mc.3.0
wire black @mc.3.1 510 168 425 168 425 495 @thr.1.0
wire black @thr.1.1 475 560 780 560 780 126 560 126 @src.0.1
wire yellow @pb.1.0 230 305 230 580 500 580 @thr.2.0
wire yellow @thr.2.1 545 495 545 470 815 470 @yl.0.0
wire black @yl.0.1 880 345 880 121 560 121 @src.0.1
check
  step 3
  expect @motor turning 0
  press @pb
  step 2
  release @pb
  step 3
  expect @mc pulled 1
  expect @motor turning 1
  expect @yl lit 0
  press @thr
  expect @thr tripped 1
  step 1
  expect @yl lit 1
  release @thr
  step 5
  expect @mc pulled 0
  expect @motor turning 0
end
