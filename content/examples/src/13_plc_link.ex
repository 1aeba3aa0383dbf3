# A PLC-linked circuit: the start button feeds PLC input 0 (terminal 4) and the lamp hangs on PLC
# output 0 (terminal 36). What lights the lamp is the PLC program: with the PLC environment and its
# simulator running, a program such as "LOAD input 0, OUT output 0" lights the lamp while the button
# is held.
title "PLC 연계 회로 (입력 버튼, 출력 램프)"
origin 100 100
place POWER AC220V 0 0
place SWITCH PB-a 150 0 name "PB1" label iec 58 45 @start
place PLC PLC 300 0 name "PLC" label -30 45 @plc
place FUSE&LAMP RL 265 150 name "RL" @lamp
wire 45 0 195 0
wire 195 0 300 0
wire 195 90 250 90 250 10 300 10
wire 310 90 310 150
wire 390 0 450 0 450 300
wire 450 300 310 300
wire 310 240 310 300
wire 310 300 45 300
wire 45 300 45 90
# Without the PLC simulator the program refuses to start the simulation of a drawing with a PLC.
check
  start refused
end
