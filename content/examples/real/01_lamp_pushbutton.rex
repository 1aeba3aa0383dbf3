# A lamp by a push button: R runs through the make contact of PB to the green lamp GL, whose other
# terminal goes back to S. The lamp lights while the button is held.
# The supply gives 220 V, so with "보기 > 객체전류" on the lit lamp shows its current: a load draws
# its power over the supply's voltage, and GL keeps the palette's 10 W: 10 / 220 = 0.045 A, "0.05A".
# With "보기 > 객체전압" on the lit lamp shows the supply's 220 V across it, the dark one none.
title "버튼으로 램프 켜기 (실배선)"
place "AC 전원RS(단상 2선식)" 60 120 name "전원" voltage 220 @src
place "누름스위치" 240 120 name "PB" @pb
place "표시등(녹색)" 400 120 name "GL" currentlabel -53 -15 @lamp
wire red @src.0.0 220 400 @pb.1.0
wire yellow @pb.1.1 415 360 @lamp.0.0
wire black @lamp.0.1 120 440 @src.0.1
check
  step 3
  expect @lamp lit 0
  expect @lamp current 0
  expect @lamp voltage 0
  press @pb
  step 3
  expect @lamp lit 1
  expect @lamp current 0.05
  expect @lamp voltage 220
  release @pb
  step 3
  expect @lamp lit 0
  expect @lamp current 0
  expect @lamp voltage 0
end
