# Off-delay: timer T (3 s) closes its timed contact as soon as it is energised and keeps it closed
# for its set time after the switch is turned off.
# Readings (the engine's rule: a load draws its power over the supply's voltage): the timer's 5 W coil on
# 220 V 5 / 220 = 0.023 A, shown 0.02, while it is supplied (nothing while its delay runs on); the
# 60 W lamp 60 / 220 = 0.273 A, shown 0.27.
title "오프 딜레이 타이머로 램프 늦게 끄기"
origin 100 100
place POWER AC220V 0 0
place SWITCH TS-a 100 0 name "TS" label iec 58 45 @sw
place OUTPUTCOIL T-OFF 100 90 name "T" @timer
place SWITCHCOIL TOFF-a 200 0 name "T"
place FUSE&LAMP YL 200 90 name "YL" @lamp
wire 45 0 145 0
wire 145 0 245 0
wire 45 90 45 270
wire 45 270 145 270
wire 145 270 245 270
wire 145 180 145 270
wire 245 180 245 270
check
  press @sw
  step 3
  expect @lamp powered 1
  expect @lamp current 0.27
  expect @timer current 0.02
  release @sw
  step 10
  expect @lamp powered 1
  expect @lamp current 0.27
  expect @timer current 0
  step 40
  expect @lamp powered 0
  expect @lamp current 0
  # Nothing was overloaded: no element shows the red cross of a trip.
  expect @lamp tripped 0
  expect @timer tripped 0
end
