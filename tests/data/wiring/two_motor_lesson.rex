# The teacher's two-motor sequential start on a panel: behind STOP (PB0, break contact) START (PB1)
# pulls in MC1, whose auxiliary make contact holds it; the on-delay timer T (5 s) runs from the held
# line, and its timed make contact pulls in MC2. M1 runs on a main pole of MC1, M2 on a main pole of
# MC2, both returning to S over one return line: from the supply to M1, on to M2.
title "전동기 순차 기동 (타이머)"
place "AC 전원RS(단상 2선식)" 60 120 name "전원" voltage 220 @src
place "누름스위치" 200 120 name "PB0" @stop
place "누름스위치" 320 120 name "PB1" @pb1
place "전자접촉기(4a1b형)" 480 120 name "MC1" @mc1
place "온타이머(8핀)" 640 120 name "T" set 5 @t
place "전자접촉기(4a1b형)" 820 120 name "MC2" @mc2
place "AC 단상 전동기" 440 400 name "M1" power 750 @m1
place "AC 단상 전동기" 800 400 name "M2" power 750 @m2
# Control circuit: R, STOP, START with the holding contact of MC1 across it; T's coil and its timed
# contact hang on the held line; the coils return to S. The routes keep clear of the operating spots.
wire red @src.0.0 @stop.0.0
wire yellow @stop.0.1 @pb1.1.0
wire yellow @pb1.1.1 400 245 400 100 505 100 @mc1.3.0
wire yellow @pb1.1.0 330 300 560 300 @mc1.1.1
wire yellow @mc1.1.0 560 110 505 110 @mc1.3.0
wire yellow @t.2.0 630 245 630 95 505 95 @mc1.3.0
wire yellow @t.0.1 @t.2.0
wire yellow @t.0.2 685 300 790 300 790 100 845 100 @mc2.3.0
wire black @mc1.3.1 550 80 120 80 @src.0.1
wire black @t.2.1 740 75 550 75 @mc1.3.1
wire black @mc2.3.1 890 70 740 70 @t.2.1
# Main circuit: R through a main pole of each contactor to its motor; the motors return to S over
# one line, M2 further along it than M1.
wire red @src.0.0 95 340 470 340 470 150 495 150 @mc1.0.0
wire red @src.0.0 95 350 800 350 800 150 835 150 @mc2.0.0
wire red @mc1.0.3 495 380 610 380 @m1.0.0
wire red @mc2.0.3 835 385 970 385 @m2.0.0
wire black @src.0.1 120 620 635 620 @m1.0.1
wire black @m1.0.1 635 630 995 630 @m2.0.1
check
  step 1
end
