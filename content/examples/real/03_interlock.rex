# Interlock with self-holding: behind STOP (PB0, break contact) the start button PB1 pulls in MC1,
# whose auxiliary make contact 43-44 across PB1 holds it, through the break contact 31-32 of MC2;
# PB2 pulls in and holds MC2 the same way through the break contact of MC1. Whichever contactor
# holds first keeps the other out until STOP drops it. RL shows MC1 running, GL MC2.
# The supply gives 220 V, so with "보기 > 객체전류" on the lit lamps show their current: a load draws
# its power over the supply's voltage. The lamps and the contactors' coils keep the palette's 10 W:
# 10 / 220 = 0.045 A each, "0.05A" (a contactor's label reads its coil).
title "인터록 회로 (실배선)"
place "AC 전원RS(단상 2선식)" 60 120 name "전원" voltage 220 @src
place "누름스위치" 200 120 name "PB0" @stop
place "누름스위치" 320 120 name "PB1" @pb1
place "누름스위치" 440 120 name "PB2" namelabel 1 -20 @pb2
place "전자접촉기(4a1b형)" 580 120 name "MC1" namelabel 31 -20 currentlabel 102 130 @mc1
place "전자접촉기(4a1b형)" 760 120 name "MC2" namelabel 106 130 currentlabel 102 150 @mc2
place "표시등(적색)" 940 120 name "RL" currentlabel 22 -20 @rl
place "표시등(녹색)" 1060 120 name "GL" currentlabel 22 -20 @gl
# Control circuit: R, STOP, then the two start branches side by side.
wire red @src.0.0 180 400 180 210 @stop.0.0
wire yellow @stop.0.1 290 210 290 245 @pb1.1.0
wire yellow @pb1.1.0 330 420 420 420 420 245 @pb2.1.0
# MC1: PB1 with the holding contact across it, the break contact of MC2, the coil.
wire yellow @pb1.1.0 330 440 660 440 @mc1.1.1
wire yellow @pb1.1.1 400 245 400 90 660 90 @mc1.1.0
wire yellow @mc1.1.0 690 165 690 100 820 100 820 185 @mc2.2.0
wire yellow @mc2.2.1 870 245 870 70 605 70 @mc1.3.0
# MC2: PB2 with the holding contact across it, the break contact of MC1, the coil.
wire blue @pb2.1.0 450 460 840 460 @mc2.1.1
wire blue @pb2.1.1 520 245 520 80 840 80 @mc2.1.0
wire blue @mc2.1.0 840 150 700 150 700 185 @mc1.2.0
wire blue @mc1.2.1 710 245 710 60 785 60 @mc2.3.0
wire black @mc1.3.1 650 50 830 50 @mc2.3.1
wire black @mc2.3.1 830 30 40 30 40 230 @src.0.1
# The lamps on a main pole of each contactor.
wire red @src.0.0 95 380 560 380 560 110 595 110 @mc1.0.0
wire red @src.0.0 95 390 740 390 740 112 775 112 @mc2.0.0
wire red @mc1.0.3 595 500 955 500 @rl.0.0
wire red @mc2.0.3 775 520 1075 520 @gl.0.0
wire black @rl.0.1 1005 540 1125 540 @gl.0.1
wire black @gl.0.1 1150 285 1150 560 @src.0.1
check
  step 3
  expect @mc1 pulled 0
  expect @mc2 pulled 0
  press @pb1
  step 3
  release @pb1
  step 3
  expect @mc1 pulled 1
  expect @mc1 current 0.05
  expect @mc2 current 0
  expect @rl lit 1
  expect @rl current 0.05
  press @pb2
  step 3
  release @pb2
  step 3
  expect @mc2 pulled 0
  expect @mc2 current 0
  expect @gl lit 0
  expect @gl current 0
  expect @mc1 pulled 1
  expect @mc1 current 0.05
  press @stop
  step 3
  release @stop
  step 3
  expect @mc1 pulled 0
  expect @mc1 current 0
  expect @rl lit 0
  expect @rl current 0
  press @pb2
  step 3
  release @pb2
  step 3
  expect @mc2 pulled 1
  expect @mc2 current 0.05
  expect @gl lit 1
  expect @gl current 0.05
  press @pb1
  step 3
  release @pb1
  step 3
  expect @mc1 pulled 0
  expect @mc1 current 0
  expect @mc2 pulled 1
  expect @mc2 current 0.05
  press @stop
  step 3
  release @stop
  step 3
  expect @mc2 pulled 0
  expect @mc2 current 0
  expect @gl lit 0
  expect @gl current 0
end
