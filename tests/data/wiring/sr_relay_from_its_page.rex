# A set-reset relay wired as its description page says, pin by pin: the DC 24 V supply's + on pin 2
# (the relay's own supply) and pin 8 (the first change-over's common), its - on pin 5 (the inputs'
# common); the input supply's + (pin 3) through PB1 to the set input (pin 1) and through PB2 to the
# reset input (pin 10); RL between the first change-over's make side (pin 9) and the supply's -.
# PB1 pressed and let go leaves RL lit, PB2 puts it out. The relay shows 24 V, its selection when
# placed: latched it shows state 5, released state 3.
title "SR 릴레이 (요소설명대로)"
place "DC 전원" 60 300 name "전원" voltage 24 @src
place "누름스위치" 240 60 name "PB1" @pb1
place "누름스위치" 360 60 name "PB2" @pb2
place "SR계전기(12핀)" 520 60 name "SR" @sr
place "표시등(적색)" 820 120 name "RL" @lamp
# The relay's own supply: + to pin 2, - to pin 5.
wire red @src.0.0 90 30 575 30 @sr.2.0
wire black @src.0.1 120 470 760 470 760 40 680 40 @sr.2.3
# Pin 3 through PB1 to pin 1 and through PB2 to pin 10.
wire yellow @sr.2.4 610 20 230 20 230 185 @pb1.1.0
wire yellow @pb1.1.0 250 210 370 210 @pb2.1.0
wire yellow @pb1.1.1 300 230 505 230 505 70 540 70 @sr.2.2
wire blue @pb2.1.1 420 340 640 340 @sr.2.1
# The lamp on the first change-over: + to pin 8, pin 9 through RL to -.
wire red @src.0.0 90 420 575 420 @sr.0.2
wire red @sr.0.1 610 380 835 380 @lamp.0.0
wire black @lamp.0.1 885 490 120 490 @src.0.1
check
  step 2
  expect @lamp lit 0
  expect @sr state 3
  press @pb1
  step 2
  expect @lamp lit 1
  expect @sr state 5
  release @pb1
  step 2
  expect @lamp lit 1
  expect @sr state 5
  press @pb2
  step 2
  expect @lamp lit 0
  expect @sr state 3
  release @pb2
  step 2
  expect @lamp lit 0
  expect @sr state 3
end
