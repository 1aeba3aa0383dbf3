-- The motors: a foot-mounted motor seen from the side, terminal box on top (screws at the part's
-- terminals, each labelled), nameplate on the frame, and at the shaft end a coupling whose mark and
-- a big curved arrow show the state: standing (mark up, "정지"), running forward (green clockwise
-- arrow, "정회전") or in reverse (orange counter-clockwise arrow, "역회전"); a burnt motor is scorched
-- and crossed. Pictures: 0 burnt, 1 stopped, 2 forward, 3 reverse.
local parts = require("parts")
local motors = {}

local function frame(d, opt)
  local body, dark = opt.body or "#4f7fa6", opt.dark or "#34597a"
  -- Feet and base.
  d:poly({ 84, 150, 252, 150, 266, 176, 70, 176 }, "#2e3e4e", "#18222c", 1)
  d:rect(62, 174, 214, 8, "#26323e", "#18222c", 1)
  d:ellipse(82, 178, 3, 2, "#9aa4ae")
  d:ellipse(256, 178, 3, 2, "#9aa4ae")
  -- Fan cover at the back (right), end shield at the front (left).
  d:roundrect(272, 50, 30, 106, 8, "#5c6670", "#2a3036", 1)
  for x = 278, 296, 5 do
    d:line(x, 58, x, 148, "#3a4248", 1)
  end
  d:roundrect(44, 52, 18, 102, 6, dark, "#1e3346", 1)
  -- The finned frame.
  d:roundrect(56, 44, 220, 118, 10, body, "#1e3346", 1)
  for y = 52, 154, 8 do
    d:rect(60, y, 212, 2, dark)
  end
end

local function terminalBox(d, row, labels)
  local first, last = row.terminals[1][1], row.terminals[#row.terminals][1]
  local ty = row.terminals[1][2]
  local x0, x1 = first - 15, last + 15
  d:rect(x0 + 8, ty + 18, x1 - x0 - 16, 28, "#3e5870", "#1e3346", 1)
  d:roundrect(x0, 2, x1 - x0, ty + 21, 4, "#8a949c", "#3a4248", 1)
  d:roundrect(x0 + 3, 5, x1 - x0 - 6, ty + 15, 2, "#cfd4d8", "#6a7278", 1)
  for i, t in ipairs(row.terminals) do
    parts.blocktext(d, t[1], t[2] + 13, labels[i] or "", "#1a1a1a")
  end
end

local function nameplate(d, lines)
  d:rect(162, 66, 66, 52, "#dfe3e6", "#5a6268", 1)
  d:rect(165, 69, 60, 12, "#2a4a8a")
  d:text(165, 69, 60, 12, lines[1], 9, "#f8f8f8", "c", true)
  -- The rating fields are left blank: a part's ratings are its record's, which the learner sets.
  for i = 1, 3 do
    d:rect(168, 84 + i * 8, 54, 1, "#9aa2a8")
  end
end

-- The coupling at the shaft end with its mark turned by the state, the arrow and the caption.
local function shaftEnd(d, pic)
  local cy = 103
  d:rect(14, cy - 6, 32, 12, "#b8bcc0", "#505458", 1)
  d:rect(18, cy - 20, 12, 40, "#8c9298", "#3c4044", 1)
  local run = pic == 2 or pic == 3
  if not run then
    d:rect(20, cy - 19, 8, 6, "#f0c020")
  else
    -- A spinning coupling shows its mark smeared round the rim.
    d:rect(20, cy - 19, 8, 4, "#f0c020")
    d:rect(20, cy + 15, 8, 4, "#f0c020")
    d:rect(20, cy - 2, 8, 4, "#f0c020")
  end
  if pic == 2 then
    parts.arcarrow(d, 24, cy, 22, 36, 150, -300, "#10b030", 5)
    d:text(0, cy + 46, 54, 16, "정회전", 13, "#0a8a24", "c", true)
  elseif pic == 3 then
    parts.arcarrow(d, 24, cy, 22, 36, 30, 300, "#f06010", 5)
    d:text(0, cy + 46, 54, 16, "역회전", 13, "#d04a00", "c", true)
  elseif pic == 1 then
    d:text(0, cy + 46, 54, 16, "정지", 13, "#505860", "c", true)
  end
end

-- opt: labels (terminal labels in order), plate (the nameplate's title), body/dark colours,
-- capacitor (true draws the run capacitor on the frame)
function motors.draw(d, pic, row, opt)
  frame(d, opt)
  if opt.capacitor then
    d:roundrect(68, 20, 60, 26, 8, "#2a2a2a", "#101010", 1)
    d:rect(72, 24, 52, 18, "#3a3a3a")
    parts.blocktext(d, 98, 33, "C", "#f0f0f0")
  end
  terminalBox(d, row, opt.labels)
  nameplate(d, opt.plate)
  shaftEnd(d, pic)
  if pic == 0 then
    parts.damaged(d, 40, 40, 240, 126)
    -- Smoke rising off the burnt winding.
    d:ellipse(120, 22, 12, 9, "#8a8a8a")
    d:ellipse(136, 14, 10, 8, "#a0a0a0")
    d:ellipse(104, 12, 8, 6, "#b4b4b4")
  end
end

return motors
