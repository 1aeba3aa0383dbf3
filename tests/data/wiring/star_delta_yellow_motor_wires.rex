# The star-delta exercise (content/examples/real/05_star_delta.rex) with the wires of the motor's
# lines and of the delta drawn yellow, a colour no phase has: a wire that kept the phase it last
# carried after the contactors dropped would be seen, which the exercise's own red, black and blue
# wires (the phases' colours) hide.
title "Y-Δ 기동 회로 (실배선)"
place "AC 전원RST(3상 3선식)" 60 90 name "전원" voltage 380 @src
place "전자접촉기(4a1b형)" 80 290 name "MCM" ratedvoltage 380 namelabel -14 -20 currentlabel -43 -40 @mcm
place "전자접촉기(4a1b형)" 260 290 name "MCD" ratedvoltage 380 namelabel -29 5 currentlabel -28 -55 @mcd
place "전자접촉기(4a1b형)" 440 290 name "MCS" ratedvoltage 380 namelabel 31 -20 currentlabel 102 70 @mcs
place "온타이머(8핀)" 640 290 name "T" set 3 ratedvoltage 380 namelabel 27 -20 currentlabel 52 -20 @timer
place "누름스위치" 800 290 name "PB0" @stop
place "누름스위치" 900 290 name "PB1" namelabel 6 -20 @start
place "AC 3상 전동기(스타델타)" 100 730 name "M" power 2200 rating 10 ratedvoltage 380 @motor
wire red @src.0.0 @mcm.0.0
wire black @src.0.1 120 230 @mcm.0.1
wire blue @src.0.2 145 240 @mcm.0.2
wire yellow @mcm.0.3 170 630 @motor.0.0
wire yellow @mcm.0.4 195 620 @motor.0.1
wire yellow @mcm.0.5 220 610 @motor.0.2
wire yellow @mcm.0.3 275 460 @mcd.0.3
wire yellow @mcm.0.4 295 470 @mcd.0.4
wire yellow @mcm.0.5 320 480 @mcd.0.5
wire yellow @mcd.0.0 275 255 370 255 370 680 @motor.0.5
wire yellow @mcd.0.1 295 250 380 250 380 670 @motor.0.3
wire yellow @mcd.0.2 320 245 390 245 390 660 @motor.0.4
wire grey @motor.0.3 245 650 @mcs.0.3
wire grey @motor.0.4 270 640 @mcs.0.4
wire grey @motor.0.5 295 630 @mcs.0.5
wire grey @mcs.0.0 455 320 @mcs.0.1
wire grey @mcs.0.1 475 320 @mcs.0.2
wire yellow @src.0.2 145 180 790 180 790 380 @stop.0.0
wire yellow @stop.0.1 880 380 880 415 @start.1.0
wire yellow @start.1.1 960 500 @timer.0.2
wire yellow @start.1.1 975 415 975 510 @timer.2.0
wire yellow @timer.2.0 660 520 600 520 600 265 @mcm.3.0
wire yellow @start.1.0 910 570 @mcm.1.1
wire yellow @mcm.1.0 185 335 185 275 @mcm.3.0
wire yellow @timer.0.0 685 258 375 258 375 355 @mcd.2.0
wire yellow @mcd.2.1 385 415 385 280 @mcs.3.0
wire yellow @timer.0.1 660 270 555 270 555 355 @mcs.2.0
wire yellow @mcs.2.1 565 415 565 530 420 530 420 274 @mcd.3.0
wire black @mcm.3.1 150 286 @mcd.3.1
wire black @mcd.3.1 330 292 @mcs.3.1
wire black @mcs.3.1 510 288 620 288 620 460 @timer.2.1
wire black @timer.2.1 740 590 30 590 30 158 @src.0.1
check
  step 3
  expect @timer current 0
  press @start
  step 3
  release @start
  step 3
  expect @mcm pulled 1
  expect @mcm current 0.03
  expect @mcs pulled 1
  expect @mcs current 0.03
  expect @mcd pulled 0
  expect @mcd current 0
  expect @timer current 0.03
  expect @motor turning 1
  expect @motor current 1.93
  expect @motor voltage 380
  step 60
  expect @mcs pulled 0
  expect @mcs current 0
  expect @mcd pulled 1
  expect @mcd current 0.03
  expect @mcm pulled 1
  expect @mcm current 0.03
  expect @timer current 0.03
  expect @motor turning 1
  expect @motor current 5.79
  expect @motor voltage 380
  press @stop
  step 3
  release @stop
  step 3
  expect @mcm pulled 0
  expect @mcm current 0
  expect @mcd pulled 0
  expect @mcd current 0
  expect @mcs pulled 0
  expect @mcs current 0
  expect @timer current 0
  expect @motor turning 0
  expect @motor current 0
end
