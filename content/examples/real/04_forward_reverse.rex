# Forward and reverse of a three-phase motor: MCF feeds the motor R-S-T, MCR feeds it with R and T
# swapped, so it turns the other way. PB1 pulls in MCF through the break contact of MCR, PB2 pulls
# in MCR through the break contact of MCF: the two contactors never short two phases together.
title "전동기 정역 운전 회로 (실배선)"
place "AC 전원RST(3상 3선식)" 60 60 name "전원" @src
place "전자접촉기(4a1b형)" 80 260 name "MCF" @mcf
place "전자접촉기(4a1b형)" 260 260 name "MCR" @mcr
place "누름스위치" 520 260 name "PB1" @pb1
place "누름스위치" 640 260 name "PB2" @pb2
place "AC 3상 전동기" 40 620 name "M" @motor
# Main circuit: R, S, T to MCF in order and to MCR with R and T swapped; both feed U, V, W.
wire red @src.0.0 @mcf.0.0
wire black @src.0.1 120 200 @mcf.0.1
wire blue @src.0.2 145 210 @mcf.0.2
wire red @src.0.0 95 160 @mcr.0.2
wire black @src.0.1 120 170 @mcr.0.1
wire blue @src.0.2 145 180 @mcr.0.0
wire red @mcf.0.3 210 580 @motor.0.0
wire black @mcf.0.4 235 570 @motor.0.1
wire blue @mcf.0.5 260 560 @motor.0.2
wire red @mcr.0.3 275 430 @mcf.0.3
wire black @mcr.0.4 295 440 @mcf.0.4
wire blue @mcr.0.5 320 450 @mcf.0.5
# Control circuit from T and S.
wire yellow @src.0.2 145 150 500 150 500 385 @pb1.1.0
wire yellow @pb1.1.0 530 480 620 480 620 385 @pb2.1.0
wire yellow @pb1.1.1 600 385 600 500 390 500 390 325 @mcr.2.0
wire yellow @mcr.2.1 375 385 375 240 @mcf.3.0
wire yellow @pb2.1.1 720 385 720 520 200 520 200 325 @mcf.2.0
wire yellow @mcf.2.1 215 385 215 250 @mcr.3.0
wire black @mcf.3.1 150 258 @mcr.3.1
wire black @mcr.3.1 340 270 340 222 40 222 40 128 120 128 @src.0.1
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
