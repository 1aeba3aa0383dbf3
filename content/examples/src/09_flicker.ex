# Flicker: while the switch is on, the flicker timer FLK (1 s) opens and closes its contact in
# turn, and the lamp blinks.
# Readings (the engine's rule: a load draws its power over the supply's voltage): the timer's 5 W coil on
# 220 V 5 / 220 = 0.023 A, shown 0.02, for as long as it is supplied; the 60 W lamp 60 / 220 =
# 0.273 A, shown 0.27, while it is lit. With 1 s the coil's output is off for its first 11 supplied
# steps (a second is 10 steps; the step that reaches it is the 11th), on for the next 12 and off for
# the 12 after; the contact follows its coil a step later, so the lamp is lit in steps 13 to 24 after
# the switch and dark in steps 25 to 36.
title "플리커 회로 (램프 점멸)"
origin 100 100
place POWER AC220V 0 0
place SWITCH TS-a 100 0 name "TS" label iec 58 45 @sw
place OUTPUTCOIL FLK 100 90 name "FLK" @flk
place SWITCHCOIL FLK-a 200 0 name "FLK"
place FUSE&LAMP YL 200 90 name "YL" @lamp
wire 45 0 145 0
wire 145 0 245 0
wire 45 90 45 270
wire 45 270 145 270
wire 145 270 245 270
wire 145 180 145 270
wire 245 180 245 270
check
  step 5
  expect @lamp powered 0
  expect @flk current 0
  press @sw
  step 6
  expect @flk current 0.02
  expect @lamp current 0
  step 10
  expect @lamp powered 1
  expect @lamp current 0.27
  expect @flk current 0.02
  step 12
  expect @lamp powered 0
  expect @lamp current 0
  blinks @lamp 60 4
  release @sw
  step 3
  expect @lamp powered 0
  expect @lamp current 0
  expect @flk current 0
  # Nothing was overloaded: no element shows the red cross of a trip.
  expect @flk tripped 0
  expect @lamp tripped 0
end
