# Level control of a tank: the low-level switch LS1 (its make contact closes when the water falls to
# it) pulls in the pump contactor MC, which holds itself through its auxiliary make contact until the
# high-level switch LS2 (its break contact opens when the tank is full) drops it. The learner plays
# the water by clicking a switch's dog, the striker block beside its lever, which pushes the lever
# over as the float's rod would.
title "물탱크 수위 제어 회로 (실배선)"
place "AC 전원RS(단상 2선식)" 60 120 name "전원" @src
place "리밋스위치(레버형)" 240 120 name "LS2" @high
place "리밋스위치(레버형)" 540 120 name "LS1" @low
place "전자접촉기(4a1b형)" 840 120 name "MC" @mc
place "AC 단상 전동기" 840 620 name "M" @pump
wire red @src.0.0 220 400 220 60 345 60 @high.0.0
wire blue @high.0.1 395 60 520 60 520 440 650 440 @low.1.0
wire blue @low.1.1 695 460 820 460 820 90 865 90 @mc.3.0
wire blue @low.1.0 650 480 920 480 @mc.1.1
wire blue @mc.1.0 940 165 940 100 865 100 @mc.3.0
wire black @mc.3.1 910 40 30 40 30 230 @src.0.1
wire red @src.0.0 95 500 830 500 830 110 855 110 @mc.0.0
wire red @mc.0.3 855 560 1010 560 @pump.0.0
wire black @pump.0.1 1035 600 1180 600 1180 100 @mc.3.1
check
  step 3
  expect @pump turning 0
  press @low
  step 3
  release @low
  step 3
  expect @mc pulled 1
  expect @pump turning 1
  press @high
  step 3
  expect @mc pulled 0
  expect @pump turning 0
  release @high
  step 3
  expect @pump turning 0
end
