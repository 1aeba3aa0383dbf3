# Self-holding with stop: START (PB1, make contact) pulls in the contactor MC, whose auxiliary make
# contact 13-14 across START holds it; STOP (PB0, break contact) drops it out. The red lamp RL on a
# main pole of MC shows it running.
# The supply gives 220 V, so with "보기 > 객체전류" on the lit lamp shows its current: a load draws
# its power over the supply's voltage. RL and the coil of MC keep the palette's 10 W: 10 / 220 =
# 0.045 A each, "0.05A" (a contactor's label reads its coil).
title "자기유지 회로 (실배선)"
place "AC 전원RS(단상 2선식)" 60 120 name "전원" voltage 220 @src
place "누름스위치" 240 120 name "PB0" @stop
place "누름스위치" 360 120 name "PB1" @start
place "전자접촉기(4a1b형)" 500 120 name "MC" namelabel 104 50 currentlabel 102 70 @mc
place "표시등(적색)" 680 120 name "RL" currentlabel 22 -20 @lamp
wire red @src.0.0 220 400 220 210 @stop.0.0
wire yellow @stop.0.1 330 210 330 245 @start.1.0
wire yellow @start.1.0 370 420 580 420 @mc.1.1
wire yellow @start.1.1 450 245 450 90 580 90 @mc.1.0
wire yellow @mc.1.0 600 165 600 100 525 100 @mc.3.0
wire black @mc.3.1 570 60 800 60 800 460 @src.0.1
wire red @src.0.0 95 380 480 380 480 110 515 110 @mc.0.0
wire red @mc.0.3 515 500 675 500 @lamp.0.0
wire black @lamp.0.1 725 460 @src.0.1
check
  step 3
  expect @mc pulled 0
  expect @mc current 0
  expect @lamp lit 0
  expect @lamp current 0
  press @start
  step 3
  expect @mc pulled 1
  expect @mc current 0.05
  expect @lamp lit 1
  expect @lamp current 0.05
  release @start
  step 3
  expect @mc pulled 1
  expect @mc current 0.05
  expect @lamp lit 1
  expect @lamp current 0.05
  press @stop
  step 3
  expect @mc pulled 0
  expect @mc current 0
  expect @lamp lit 0
  expect @lamp current 0
  release @stop
  step 3
  expect @mc pulled 0
end
