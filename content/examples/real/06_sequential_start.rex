# Sequential start: PB1 pulls in MC1, which holds itself through its auxiliary make contact. PB2
# reaches the coil of MC2 only through a main pole of MC1, so MC2 starts only after MC1. RL shows
# MC1 running, GL MC2.
title "순차 기동 회로 (실배선)"
place "AC 전원RS(단상 2선식)" 60 120 name "전원" @src
place "누름스위치" 240 120 name "PB1" @pb1
place "누름스위치" 360 120 name "PB2" @pb2
place "전자접촉기(4a1b형)" 500 120 name "MC1" @mc1
place "전자접촉기(4a1b형)" 660 120 name "MC2" @mc2
place "표시등(적색)" 820 120 name "RL" @rl
place "표시등(녹색)" 940 120 name "GL" @gl
wire red @src.0.0 220 400 220 245 @pb1.1.0
wire red @pb1.1.0 250 420 340 420 340 245 @pb2.1.0
wire yellow @pb1.1.1 320 245 320 70 525 70 @mc1.3.0
wire yellow @pb2.1.0 370 440 580 440 @mc1.1.1
wire yellow @mc1.1.0 600 165 600 80 540 80 540 100 525 100 @mc1.3.0
wire yellow @pb2.1.1 440 245 440 460 535 460 @mc1.0.4
wire yellow @mc1.0.1 535 108 620 108 620 90 685 90 @mc2.3.0
wire black @mc1.3.1 570 50 730 50 @mc2.3.1
wire black @mc2.3.1 745 30 1060 30 1060 590 120 590 @src.0.1
wire red @src.0.0 95 470 480 470 480 112 515 112 @mc1.0.0
wire red @src.0.0 95 490 645 490 645 112 675 112 @mc2.0.0
wire blue @mc1.0.3 515 510 835 510 @rl.0.0
wire blue @mc2.0.3 675 530 955 530 @gl.0.0
wire black @rl.0.1 885 550 1005 550 @gl.0.1
wire black @gl.0.1 1030 285 1030 570 120 570 @src.0.1
check
  step 3
  press @pb2
  step 3
  expect @mc2 pulled 0
  release @pb2
  press @pb1
  step 3
  release @pb1
  step 3
  expect @mc1 pulled 1
  expect @rl lit 1
  expect @mc2 pulled 0
  press @pb2
  step 3
  expect @mc2 pulled 1
  expect @gl lit 1
  release @pb2
  step 3
  expect @mc2 pulled 0
  expect @mc1 pulled 1
end
