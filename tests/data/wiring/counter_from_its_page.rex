# A counter wired as its description page says, pin by pin: supply on pins 2 and 7, the count input
# (pin 4) fed from R through PB1, the reset input (pin 3) from R through PB2, the inputs' common
# (pin 1) to S, and the output make contact (pins 6 and 8) lighting RL. Preset ("숫자") 3.
# Readings: the counter's coil and the lamp keep the palette's 10 W, 10 / 220 = 0.045 A, shown 0.05.
title "카운터 (요소설명대로)"
place "AC 전원RS(단상 2선식)" 60 120 name "전원" voltage 220 @src
place "누름스위치" 240 120 name "PB1" @pb1
place "누름스위치" 360 120 name "PB2" @pb2
place "카운터(8핀)" 520 120 name "C1" set 3 @cnt
place "표시등(적색)" 720 120 name "RL" @lamp
wire red @src.0.0 95 400 250 400 @pb1.1.0
wire red @pb1.1.0 250 380 370 380 @pb2.1.0
wire red @pb2.1.0 370 370 620 370 @cnt.1.1
wire red @cnt.1.1 620 260 640 260 640 70 540 70 @cnt.0.0
wire yellow @pb1.1.1 300 300 500 300 500 100 590 100 @cnt.1.2
wire blue @pb2.1.1 420 310 510 310 510 90 620 90 @cnt.1.3
wire black @src.0.1 120 440 590 440 @cnt.1.4
wire black @cnt.1.4 590 265 540 265 @cnt.1.0
wire yellow @cnt.0.1 565 300 735 300 @lamp.0.0
wire black @lamp.0.1 785 470 130 470 130 210 @src.0.1
check
  step 2
  expect @cnt count 0
  expect @cnt current 0.05
  expect @lamp lit 0
  expect @lamp current 0
  press @pb1
  step 2
  release @pb1
  step 2
  press @pb1
  step 2
  release @pb1
  step 2
  expect @cnt count 2
  expect @lamp lit 0
  press @pb1
  step 2
  release @pb1
  step 2
  expect @cnt count 3
  expect @lamp lit 1
  expect @lamp current 0.05
  expect @cnt current 0.05
  press @pb2
  step 2
  release @pb2
  step 2
  expect @cnt count 0
  expect @lamp lit 0
  expect @lamp current 0
  # Counting starts again from 0 after the reset.
  press @pb1
  step 2
  release @pb1
  step 2
  expect @cnt count 1
  expect @lamp lit 0
end
