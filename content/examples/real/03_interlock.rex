# Interlock: PB1 pulls in MC1 through the break contact of MC2, PB2 pulls in MC2 through the break
# contact of MC1, so whichever contactor pulled in first keeps the other out. RL shows MC1, GL MC2.
title "인터록 회로 (실배선)"
place "AC 전원RS(단상 2선식)" 60 120 name "전원" @src
place "누름스위치" 240 120 name "PB1" @pb1
place "누름스위치" 360 120 name "PB2" @pb2
place "전자접촉기(4a1b형)" 500 120 name "MC1" @mc1
place "전자접촉기(4a1b형)" 660 120 name "MC2" @mc2
place "표시등(적색)" 820 120 name "RL" @rl
place "표시등(녹색)" 940 120 name "GL" @gl
wire red @src.0.0 220 400 220 245 @pb1.1.0
wire red @pb1.1.0 250 420 340 420 340 245 @pb2.1.0
wire blue @pb1.1.1 320 245 320 70 775 70 775 185 @mc2.2.0
wire blue @mc2.2.1 790 245 790 50 525 50 @mc1.3.0
wire blue @pb2.1.1 440 245 440 100 615 100 615 185 @mc1.2.0
wire blue @mc1.2.1 630 245 630 90 685 90 @mc2.3.0
wire black @mc1.3.1 570 40 730 40 @mc2.3.1
wire black @mc2.3.1 745 30 1060 30 1060 560 120 560 @src.0.1
wire red @src.0.0 95 440 480 440 480 110 515 110 @mc1.0.0
wire red @src.0.0 95 460 645 460 645 112 675 112 @mc2.0.0
wire yellow @mc1.0.3 515 480 835 480 @rl.0.0
wire yellow @mc2.0.3 675 500 955 500 @gl.0.0
wire black @rl.0.1 885 520 1005 520 @gl.0.1
wire black @gl.0.1 1030 285 1030 540 120 540 @src.0.1
check
  step 3
  press @pb1
  step 3
  expect @mc1 pulled 1
  expect @rl lit 1
  press @pb2
  step 3
  expect @mc2 pulled 0
  expect @gl lit 0
  release @pb1
  step 3
  expect @mc1 pulled 0
  expect @mc2 pulled 1
  expect @gl lit 1
  release @pb2
  step 3
  expect @mc2 pulled 0
end
