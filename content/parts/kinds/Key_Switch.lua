-- Key switch: a chrome lock cylinder with its key, turned between "OFF" (key upright) and "ON"
-- (key turned right); NC and NO blocks behind. 01 off, 02 on, 00 burnt out.
local S = require("switches")
local parts = require("parts")

return function(d, pic, row)
  local cx = row.W / 2
  S.panelSwitchBody(d, cx, 50, 60, {
    {y = 175, tag = "NC", left = 10, right = 80},
    {y = 220, tag = "NO", left = 15, right = 75},
  })
  local on = (pic == 2)
  -- Front ring and lock face (round, seen from the front).
  local fy = 26
  d:ellipse(cx, fy, 22, 22, "#2a2a2a", "#101010", 1)
  d:ellipse(cx, fy, 17, 17, S.CHROME, S.CHROMELO, 1)
  d:ellipse(cx - 4, fy - 4, 7, 7, S.CHROMEHI)
  parts.blocktext(d, 12, 6, "OFF", on and "#909090" or S.TEXT)
  parts.blocktext(d, row.W - 10, 6, "ON", on and S.RED or "#909090")
  -- Position marks on the ring.
  local mx, my = S.polar(cx, fy, 20, 0)
  d:ellipse(mx, my, 1.5, 1.5, on and "#909090" or "#f4f4f4")
  mx, my = S.polar(cx, fy, 20, 90)
  d:ellipse(mx, my, 1.5, 1.5, on and "#f4f4f4" or "#909090")
  -- The key: a brass bow on a short blade, turned with the cylinder.
  local deg = on and 90 or 0
  local blade = S.turn(cx, fy, deg, {cx - 2, fy - 8, cx + 2, fy - 8, cx + 2, fy + 8, cx - 2, fy + 8})
  d:poly(blade, "#8a8a80", "#404040", 1)
  local bow = S.turn(cx, fy, deg, {cx - 9, fy - 26, cx + 9, fy - 26, cx + 11, fy - 20,
                                   cx + 9, fy - 8, cx - 9, fy - 8, cx - 11, fy - 20})
  d:poly(bow, S.BRASS, "#6a5010", 1)
  local hx, hy = S.polar(cx, fy, 20, deg)
  d:ellipse(hx, hy, 3, 3, "#2a2a2a")
  if pic == 0 then
    S.damaged(d, 2, 2, row.W - 4, row.H - 4)
  end
end
