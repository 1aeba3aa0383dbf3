# Forward and reverse of a three-phase motor: MCF feeds the motor R-S-T, MCR feeds it with R and T
# swapped, so it turns the other way; both feed it through the thermal relay THR. Behind STOP
# (PB0, break contact) PB1 pulls in MCF, whose auxiliary make contact 43-44 across PB1 holds it,
# through the break contact 31-32 of MCR; PB2 pulls in and holds MCR the same way through the break
# contact of MCF, so the two contactors never short two phases together. The coils return through
# 95-96 of THR, which drops either contactor on an overload.
# The supply gives 380 V and every part is rated for it: the 2200 W motor draws 5.79 A through
# the heater of THR, set to 8 A, which trips when its setting is turned below the motor's current.
# Readings: a load draws its power over the supply's voltage, so the motor 2200 / 380 = 5.789 A,
# "5.79A", and a coil of the palette's 10 W 10 / 380 = 0.026 A, "0.03A" (a contactor's label reads
# its coil). The heater measures the supply's voltage over the resistance of the load behind it,
# 380 / (380 * 380 / 2200) = 5.789 A, kept to the nearest hundredth: "5.79A". With "보기 >
# 객체전압" on the turning motor shows the supply's 380 V, the standing one none.
title "전동기 정역 운전 회로 (실배선)"
place "AC 전원RST(3상 3선식)" 60 90 name "전원" voltage 380 @src
place "전자접촉기(4a1b형)" 80 290 name "MCF" ratedvoltage 380 namelabel -29 -5 currentlabel -43 -30 @mcf
place "전자접촉기(4a1b형)" 260 290 name "MCR" ratedvoltage 380 namelabel -29 130 currentlabel 102 130 @mcr
place "열동과전류계전기" 75 500 name "THR" rating 8 ratedvoltage 380 namelabel -29 -10 currentlabel 102 10 @thr
place "누름스위치" 460 320 name "PB0" @stop
place "누름스위치" 580 320 name "PB1" @pb1
place "누름스위치" 700 320 name "PB2" @pb2
place "AC 3상 전동기" 100 790 name "M" power 2200 rating 10 ratedvoltage 380 @motor
# The wires come down onto the screws at the contactors' tops, so their names and readings stand
# beside them, clear of every wire, where a teacher reads them with "보기 > 객체전류" on.
# Main circuit: R, S, T to MCF in order and to MCR with R and T swapped; both feed THR and the
# motor's U, V, W.
wire red @src.0.0 @mcf.0.0
wire black @src.0.1 120 230 @mcf.0.1
wire blue @src.0.2 145 240 @mcf.0.2
wire red @src.0.0 95 190 @mcr.0.2
wire black @src.0.1 120 200 @mcr.0.1
wire blue @src.0.2 145 210 @mcr.0.0
wire red @mcr.0.3 275 460 @mcf.0.3
wire black @mcr.0.4 295 470 @mcf.0.4
wire blue @mcr.0.5 320 480 @mcf.0.5
wire red @mcf.0.3 @thr.0.0
wire black @mcf.0.4 @thr.0.1
wire blue @mcf.0.5 @thr.0.2
wire red @thr.0.3 210 730 @motor.0.0
wire black @thr.0.4 235 720 @motor.0.1
wire blue @thr.0.5 260 710 @motor.0.2
# Control circuit from T through STOP to the two start branches.
wire yellow @src.0.2 145 180 450 180 450 410 @stop.0.0
wire yellow @stop.0.1 550 410 550 445 @pb1.1.0
wire yellow @pb1.1.0 590 510 690 510 690 445 @pb2.1.0
# Forward: PB1 with the holding contact of MCF across it, the break contact of MCR, the coil of MCF.
wire yellow @pb1.1.0 590 485 160 485 @mcf.1.1
wire yellow @pb1.1.1 660 445 660 270 160 270 @mcf.1.0
wire yellow @mcf.1.0 200 335 200 280 345 280 @mcr.2.0
wire yellow @mcr.2.1 375 415 375 260 105 260 @mcf.3.0
# Reverse: PB2 with the holding contact of MCR across it, the break contact of MCF, the coil of MCR.
wire green @pb2.1.0 710 495 340 495 @mcr.1.1
wire green @pb2.1.1 780 445 780 250 340 250 @mcr.1.0
wire green @mcr.1.0 365 335 365 240 190 240 190 355 @mcf.2.0
wire green @mcf.2.1 230 415 230 230 285 230 @mcr.3.0
# Both coils return to S through 95-96 of THR.
wire black @mcf.3.1 150 288 @mcr.3.1
wire black @mcf.3.1 150 280 40 280 40 595 @thr.1.0
wire black @thr.1.1 110 670 30 670 30 200 @src.0.1
check
  step 3
  expect @motor turning 0
  expect @motor current 0
  expect @motor voltage 0
  expect @thr current 0
  press @pb1
  step 3
  release @pb1
  step 3
  expect @mcf pulled 1
  expect @mcf current 0.03
  expect @mcr current 0
  expect @motor state 3
  expect @motor current 5.79
  expect @motor voltage 380
  expect @thr current 5.79
  press @pb2
  step 3
  release @pb2
  step 3
  expect @mcr pulled 0
  expect @mcr current 0
  expect @mcf pulled 1
  expect @motor state 3
  expect @motor current 5.79
  press @stop
  step 3
  release @stop
  step 3
  expect @mcf pulled 0
  expect @mcf current 0
  expect @motor turning 0
  expect @motor current 0
  expect @thr current 0
  press @pb2
  step 3
  release @pb2
  step 3
  expect @mcr pulled 1
  expect @mcr current 0.03
  expect @motor state 2
  expect @motor current 5.79
  expect @thr current 5.79
  press @pb1
  step 3
  release @pb1
  step 3
  expect @mcf pulled 0
  expect @mcf current 0
  expect @motor state 2
  expect @motor current 5.79
  press @stop
  step 3
  release @stop
  step 3
  expect @mcr pulled 0
  expect @mcr current 0
  expect @motor turning 0
  expect @motor current 0
  expect @motor voltage 0
  expect @thr tripped 0
  expect @thr current 0
end
