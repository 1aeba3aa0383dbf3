# Flicker: while the switch is on, the flicker timer FLK (1 s) opens and closes its contact in
# turn, and the lamp blinks.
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
  press @sw
  blinks @lamp 60 4
  release @sw
  step 3
  expect @lamp powered 0
end
