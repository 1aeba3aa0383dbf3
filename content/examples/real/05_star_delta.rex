# Star-delta starting: START (PB1) pulls in the main contactor MCM, which holds itself, and the
# on-delay timer T. Through the timed break contact of T and the break contact of MCD the star
# contactor MCS joins X, Y and Z: the motor starts in star. When T's set time is over, its timed
# break contact drops MCS and its timed make contact pulls in the delta contactor MCD (through the
# break contact of MCS), which joins X to V, Y to W and Z to U: the motor runs in delta. STOP (PB0)
# drops everything.
# The supply gives 380 V and every part is rated for it, so with "보기 > 객체전류" on the turning
# motor shows the current it draws, in star and in delta alike.
title "Y-Δ 기동 회로 (실배선)"
place "AC 전원RST(3상 3선식)" 60 60 name "전원" voltage 380 @src
place "전자접촉기(4a1b형)" 80 260 name "MCM" ratedvoltage 380 @mcm
place "전자접촉기(4a1b형)" 260 260 name "MCD" ratedvoltage 380 @mcd
place "전자접촉기(4a1b형)" 440 260 name "MCS" ratedvoltage 380 @mcs
place "온타이머(8핀)" 640 260 name "T" set 3 ratedvoltage 380 @timer
place "누름스위치" 800 260 name "PB0" @stop
place "누름스위치" 900 260 name "PB1" @start
place "AC 3상 전동기(스타델타)" 100 700 name "M" power 2200 rating 10 ratedvoltage 380 @motor
# Main circuit: MCM feeds U, V, W; MCD (after MCM) closes the delta, MCS the star point.
wire red @src.0.0 @mcm.0.0
wire black @src.0.1 120 200 @mcm.0.1
wire blue @src.0.2 145 210 @mcm.0.2
wire red @mcm.0.3 170 600 @motor.0.0
wire black @mcm.0.4 195 590 @motor.0.1
wire blue @mcm.0.5 220 580 @motor.0.2
wire red @mcm.0.3 275 430 @mcd.0.3
wire black @mcm.0.4 295 440 @mcd.0.4
wire blue @mcm.0.5 320 450 @mcd.0.5
wire red @mcd.0.0 275 225 370 225 370 650 @motor.0.5
wire black @mcd.0.1 295 220 380 220 380 640 @motor.0.3
wire blue @mcd.0.2 320 215 390 215 390 630 @motor.0.4
wire grey @motor.0.3 245 620 @mcs.0.3
wire grey @motor.0.4 270 610 @mcs.0.4
wire grey @motor.0.5 295 600 @mcs.0.5
wire grey @mcs.0.0 455 290 @mcs.0.1
wire grey @mcs.0.1 475 290 @mcs.0.2
# Control circuit from T and S.
wire yellow @src.0.2 145 150 790 150 790 350 @stop.0.0
wire yellow @stop.0.1 880 350 880 385 @start.1.0
wire yellow @start.1.1 960 470 @timer.0.2
wire yellow @start.1.1 975 385 975 480 @timer.2.0
wire yellow @timer.2.0 660 490 600 490 600 235 @mcm.3.0
wire yellow @start.1.0 910 540 @mcm.1.1
wire yellow @mcm.1.0 185 305 185 245 @mcm.3.0
wire yellow @timer.0.0 685 228 375 228 375 325 @mcd.2.0
wire yellow @mcd.2.1 385 385 385 250 @mcs.3.0
wire yellow @timer.0.1 660 240 555 240 555 325 @mcs.2.0
wire yellow @mcs.2.1 565 385 565 500 420 500 420 244 @mcd.3.0
wire black @mcm.3.1 150 256 @mcd.3.1
wire black @mcd.3.1 330 262 @mcs.3.1
wire black @mcs.3.1 510 258 620 258 620 430 @timer.2.1
wire black @timer.2.1 740 560 30 560 30 128 @src.0.1
check
  step 3
  press @start
  step 3
  release @start
  step 3
  expect @mcm pulled 1
  expect @mcs pulled 1
  expect @mcd pulled 0
  expect @motor turning 1
  expect @motor current 1
  step 60
  expect @mcs pulled 0
  expect @mcd pulled 1
  expect @mcm pulled 1
  expect @motor turning 1
  expect @motor current 1
  press @stop
  step 3
  release @stop
  step 3
  expect @mcm pulled 0
  expect @mcd pulled 0
  expect @mcs pulled 0
  expect @motor turning 0
  expect @motor current 0
end
