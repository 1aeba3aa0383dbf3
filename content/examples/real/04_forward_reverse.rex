# Forward and reverse of a three-phase motor: MCF feeds the motor R-S-T, MCR feeds it with R and T
# swapped, so it turns the other way. PB1 pulls in MCF through the break contact of MCR, PB2 pulls
# in MCR through the break contact of MCF: the two contactors never short two phases together.
title "전동기 정역 운전 회로 (실배선)"
place "AC 전원RST(3상 3선식)" 500 20 @src
place "누름스위치" 240 180 name "PB1" @pb1
place "누름스위치" 340 180 name "PB2" @pb2
place "전자접촉기(4a1b형)" 440 180 name "MCF" @mcf
place "전자접촉기(4a1b형)" 620 180 name "MCR" @mcr
place "AC 3상 전동기" 440 700 name "M" @motor
# Main circuit: R, S, T to MCF in order and to MCR with R and T swapped.
wire red @src.0.0 455 130 @mcf.0.0
wire black @src.0.1 475 140 @mcf.0.1
wire blue @src.0.2 500 150 @mcf.0.2
wire red @src.0.0 680 160 @mcr.0.2
wire black @src.0.1 655 165 @mcr.0.1
wire blue @src.0.2 635 170 @mcr.0.0
wire red @mcf.0.3 610 600 @motor.0.0
wire black @mcf.0.4 635 610 @motor.0.1
wire blue @mcf.0.5 660 620 @motor.0.2
wire red @mcr.0.3 635 350 455 350 @mcf.0.3
wire black @mcr.0.4 655 360 475 360 @mcf.0.4
wire blue @mcr.0.5 680 370 500 370 @mcf.0.5
# Control circuit from R and S.
wire yellow @src.0.0 220 118 220 305 @pb1.1.0
wire yellow @pb1.1.0 250 420 330 420 330 305 @pb2.1.0
wire yellow @pb1.1.1 320 305 320 10 735 10 735 245 @mcr.2.0
wire yellow @mcr.2.1 750 305 750 440 425 440 425 172 465 172 @mcf.3.0
wire yellow @pb2.1.1 420 305 420 460 555 460 555 245 @mcf.2.0
wire yellow @mcf.2.1 570 305 570 176 645 176 @mcr.3.0
wire black @mcf.3.1 510 184 600 184 600 178 690 178 @mcr.3.1
wire black @mcr.3.1 760 190 760 126 560 126 @src.0.1
check
  step 3
  expect @motor turning 0
  press @pb1
  step 3
  expect @mcf pulled 1
  expect @motor state 3
  press @pb2
  step 3
  expect @mcr pulled 0
  release @pb1
  step 3
  expect @mcf pulled 0
  expect @mcr pulled 1
  expect @motor state 2
  release @pb2
  step 3
  expect @motor turning 0
end
