# Sequential start: behind STOP (PB0, break contact) PB1 pulls in MC1, whose auxiliary make contact
# 13-14 across PB1 holds it. The second branch is fed through the other auxiliary make contact of
# MC1, 43-44: only while MC1 runs can PB2 pull in MC2, whose contact 43-44 across PB2 holds it.
# STOP drops both. RL shows MC1 running, GL MC2.
# The supply gives 220 V, so with "보기 > 객체전류" on the lit lamps show their current: a load draws
# its power over the supply's voltage. The lamps and the contactors' coils keep the palette's 10 W:
# 10 / 220 = 0.045 A each, "0.05A" (a contactor's label reads its coil).
title "순차 기동 회로 (실배선)"
place "AC 전원RS(단상 2선식)" 60 120 name "전원" voltage 220 @src
place "누름스위치" 200 120 name "PB0" @stop
place "누름스위치" 320 120 name "PB1" @pb1
place "누름스위치" 440 120 name "PB2" namelabel 1 -20 @pb2
place "전자접촉기(5a2b형)" 580 120 name "MC1" namelabel 51 -20 currentlabel 97 -20 @mc1
place "전자접촉기(4a1b형)" 760 120 name "MC2" namelabel -4 -30 currentlabel 102 50 @mc2
place "표시등(적색)" 940 120 name "RL" currentlabel 22 -20 @rl
place "표시등(녹색)" 1060 120 name "GL" currentlabel 22 -20 @gl
# Control circuit: R, STOP, then MC1 with its holding contact 13-14 across PB1.
wire red @src.0.0 180 400 180 210 @stop.0.0
wire yellow @stop.0.1 290 210 290 245 @pb1.1.0
wire yellow @pb1.1.0 330 440 595 440 @mc1.0.1
wire yellow @pb1.1.1 400 245 400 90 595 90 @mc1.0.0
wire yellow @mc1.0.0 570 170 570 105 625 105 @mc1.5.0
# MC2 fed through 43-44 of MC1, with its own holding contact 43-44 across PB2.
wire blue @mc1.0.1 595 300 705 300 705 150 680 150 @mc1.3.0
wire blue @mc1.3.1 680 320 430 320 430 245 @pb2.1.0
wire blue @pb2.1.0 450 460 840 460 @mc2.1.1
wire blue @pb2.1.1 520 245 520 80 840 80 @mc2.1.0
wire blue @mc2.1.0 865 165 865 100 785 100 @mc2.3.0
wire black @mc1.5.1 670 50 830 50 @mc2.3.1
wire black @mc2.3.1 830 30 40 30 40 230 @src.0.1
# The lamps on a main pole of each contactor.
wire red @src.0.0 95 380 720 380 720 140 660 140 @mc1.2.2
wire red @src.0.0 95 390 740 390 740 112 775 112 @mc2.0.0
wire red @mc1.2.5 660 500 955 500 @rl.0.0
wire red @mc2.0.3 775 520 1075 520 @gl.0.0
wire black @rl.0.1 1005 540 1125 540 @gl.0.1
wire black @gl.0.1 1150 285 1150 560 @src.0.1
check
  step 3
  press @pb2
  step 3
  release @pb2
  step 3
  expect @mc2 pulled 0
  expect @mc2 current 0
  expect @gl lit 0
  expect @gl current 0
  press @pb1
  step 3
  release @pb1
  step 3
  expect @mc1 pulled 1
  expect @mc1 current 0.05
  expect @rl lit 1
  expect @rl current 0.05
  expect @mc2 pulled 0
  expect @mc2 current 0
  press @pb2
  step 3
  release @pb2
  step 3
  expect @mc2 pulled 1
  expect @mc2 current 0.05
  expect @gl lit 1
  expect @gl current 0.05
  expect @mc1 pulled 1
  expect @mc1 current 0.05
  press @stop
  step 3
  release @stop
  step 3
  expect @mc1 pulled 0
  expect @mc1 current 0
  expect @mc2 pulled 0
  expect @mc2 current 0
  expect @rl lit 0
  expect @rl current 0
  expect @gl lit 0
  expect @gl current 0
end
