# Off-delay: timer T (3 s) closes its timed contact as soon as it is energised and keeps it closed
# for its set time after the switch is turned off.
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
  release @sw
  step 10
  expect @lamp powered 1
  step 40
  expect @lamp powered 0
end
