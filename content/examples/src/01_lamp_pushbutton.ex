# A lamp lit by a push button: the button closes only while it is held.
# Readings (the engine's rule: a load draws its power over the supply's voltage): the 60 W lamp on 220 V
# 60 / 220 = 0.273 A, shown 0.27, and has the supply's 220 V across it while lit, none while dark.
title "누름 버튼으로 램프 켜기"
origin 100 100
place POWER AC220V 0 0
place SWITCH PB-a 100 0 name "PB" label iec 58 45 @pb
place FUSE&LAMP RL 100 90 name "RL" @lamp
wire 45 0 145 0
wire 45 90 45 270
wire 45 270 145 270
wire 145 180 145 270
check
  step 2
  expect @lamp powered 0
  expect @lamp current 0
  expect @lamp voltage 0
  press @pb
  step 2
  expect @lamp powered 1
  expect @lamp current 0.27
  expect @lamp voltage 220
  release @pb
  step 2
  expect @lamp powered 0
  expect @lamp current 0
  expect @lamp voltage 0
  # Nothing was overloaded: no element shows the red cross of a trip.
  expect @lamp tripped 0
end
