-- The power supply units (DC and the AC supplies): a dark panel with the kind of supply, a power pilot lamp
-- and a voltmeter above a row of colour-collared output terminals, each labelled with its phase.
local parts = require("parts")
local supply = {}

-- Collar colour and label of each phase (R brown, S black, T grey, E green, as the wire colours;
-- DC + red, - blue).
supply.PHASES = {
  R = "#9a5220", S = "#202020", T = "#9a9a9a", E = "#2aa040", ["+"] = "#e02020", ["-"] = "#2050d0",
}

local function meter(d, x, y, w, h, live)
  d:rect(x, y, w, h, "#1a1a1a")
  d:rect(x + 2, y + 2, w - 4, h - 4, "#f4f0e0")
  local cx, cy, r = x + w / 2, y + h - 4, h - 9
  d:arc(cx, cy, r, r, 30, 120, "#303030", 1)
  for i = 0, 4 do
    local a = math.rad(30 + i * 30)
    d:line(cx + math.cos(a) * r, cy - math.sin(a) * r, cx + math.cos(a) * (r - 3), cy - math.sin(a) * (r - 3), "#303030", 1)
  end
  d:arc(cx, cy, r - 1, r - 1, 30, 25, "#d02020", 2)
  local a = math.rad(live and 75 or 150)
  d:line(cx, cy, cx + math.cos(a) * (r - 1), cy - math.sin(a) * (r - 1), "#c01010", 1)
  d:rect(cx - 1, cy - 1, 3, 3, "#202020")
end

-- opt: title (the kind of supply; its voltage is the part's record's), phases (labels of the terminals in order), meter (true for a meter)
function supply.draw(d, pic, row, opt)
  local W, H = row.W, row.H
  local live = pic ~= 0
  d:roundrect(0, 0, W, H, 6, "#34414e", "#141c24", 1)
  d:roundrect(3, 3, W - 6, 17, 3, "#1f2831")
  d:text(5, 3, W - 22, 17, opt.title, 10, "#f2f2f2", "l", true)
  parts.lamplens(d, W - 12, 11, 5, "green", live)
  -- The panel's middle: voltmeter (where the internal circuit is shown over the picture).
  local my = opt.meterY or 23
  local mh = opt.meterH or 22
  meter(d, W / 2 - 20, my, 40, mh, live)
  -- Terminals: a collar in the phase colour round each screw, the label below it.
  local ty = row.terminals[1] and row.terminals[1][2] or H - 14
  d:rect(4, ty - 10, W - 8, 20, "#242c34")
  -- Labels below the collars where there is room, else above them.
  local below = H - ty >= 18
  if not below then
    d:rect(4, ty - 23, W - 8, 13, "#242c34")
  end
  for i, t in ipairs(row.terminals) do
    local label = opt.phases[i] or "?"
    d:ellipse(t[1] + 0.5, t[2] + 0.5, 8.5, 8.5, supply.PHASES[label] or "#808080", "#0a0a0a", 1)
    parts.blocktext(d, t[1], below and ty + 15 or ty - 16, label, "#f4f4f4")
  end
  if not live then
    parts.damaged(d, 2, 2, W - 4, H - 4)
  end
end

return supply
