-- The signalling devices on their module plates: pilot lamps (a big coloured lens in a chromed
-- bezel, glowing with a bright core and rays when lit, dull when dark), the buzzer (a round grille
-- with sound waves when sounding) and the bell (a gong with its striker, struck and ringing when
-- sounding). Pictures: 0 burnt, 1 off, 2 on. Terminal labels X1, X2 below the screws.
local parts = require("parts")
local signals = {}

local function plate(d, W, H)
  d:roundrect(0, 0, W, H, 5, "#d6d8d4", "#6a6c68", 1)
  d:ellipse(6, 6, 2.5, 2.5, "#9a9c98")
  d:ellipse(W - 7, 6, 2.5, 2.5, "#9a9c98")
end

local function terminalLabels(d, row, names, below)
  for i, t in ipairs(row.terminals) do
    if below then
      parts.blocktext(d, t[1], t[2] - 15, names[i], parts.TEXT)
    else
      parts.blocktext(d, t[1] - 9 - parts.blockwidth(names[i]) / 2, t[2], names[i], parts.TEXT)
    end
  end
end

-- The dark strip across the plate behind the terminal screws, with the screws' labels.
local function terminalStrip(d, row, names)
  d:rect(4, row.terminals[1][2] - 9, row.W - 8, 18, "#3a3c3a")
  terminalLabels(d, row, names, true)
end

-- colour: a key of parts.LENS; name: the caption under the lens
function signals.lamp(d, pic, row, colour, name)
  local W, H = row.W, row.H
  plate(d, W, H)
  local cx, cy = W / 2, 38
  parts.lamplens(d, cx, cy, 23, colour, pic == 2)
  d:text(0, 66, W, 12, name, 10, parts.TEXT, "c", true)
  -- The lamp body behind the plate's window and the terminal strip.
  d:rect(8, 80, W - 16, 62, "#bfc2be", "#7a7c78", 1)
  terminalStrip(d, row, { "X1", "X2" })
  if pic == 0 then
    parts.damaged(d, 4, 6, W - 8, 64)
  end
end

function signals.buzzer(d, pic, row)
  local W, H = row.W, row.H
  plate(d, W, H)
  local cx, cy, r = W / 2, 42, 25
  local sounding = pic == 2
  d:ellipse(cx, cy, r + 3, r + 3, "#2a2a2a", "#0e0e0e", 1)
  d:ellipse(cx, cy, r - 2, r - 2, "#3e3e3e")
  for ring = 6, r - 6, 6 do
    d:ellipse(cx, cy, ring, ring, nil, "#181818", 2)
  end
  d:ellipse(cx, cy, 4, 4, sounding and "#ff9a1a" or "#181818")
  if sounding then
    parts.soundwaves(d, cx + r - 2, cy, 1, "#ff5a00", 3)
    parts.soundwaves(d, cx - r + 2, cy, -1, "#ff5a00", 3)
  end
  d:text(0, 80, W, 14, "부저", 11, parts.TEXT, "c", true)
  d:rect(8, 96, W - 16, 56, "#bfc2be", "#7a7c78", 1)
  terminalStrip(d, row, { "1", "2" })
  if pic == 0 then
    parts.damaged(d, 6, 6, W - 12, 76)
  end
end

function signals.bell(d, pic, row)
  local W, H = row.W, row.H
  plate(d, W, H)
  local ringing = pic == 2
  local cx, cy, r = 110, 44, 26
  -- The gong: a red dome with a lighter rim and a bright highlight.
  d:ellipse(cx, cy, r + 2, r + 2, "#8a1010", "#400808", 1)
  d:ellipse(cx, cy, r - 4, r - 4, "#d02020")
  d:ellipse(cx - 8, cy - 9, 8, 6, "#f07070")
  d:ellipse(cx, cy, 5, 5, "#c8c8c4", "#404040", 1)
  -- The striker on its arm, off the dome at rest and against the rim while ringing.
  local sx = ringing and cx - r + 1 or cx - r - 12
  d:line(cx, cy + r - 2, sx + 3, cy + r - 10, "#303030", 3)
  d:ellipse(sx, cy + r - 12, 5, 5, "#5a5a5a", "#202020", 1)
  if ringing then
    -- Sparks where the striker hits, waves off the dome.
    local hx, hy = cx - r + 1, cy + r - 14
    d:line(hx - 2, hy - 4, hx - 8, hy - 11, "#ffc000", 2)
    d:line(hx + 3, hy - 5, hx + 6, hy - 13, "#ffc000", 2)
    parts.soundwaves(d, cx - r - 2, cy - 10, -1, "#ff5a00", 3)
    d:arc(cx, cy, r + 6, r + 6, 40, 60, "#ff5a00", 2)
    d:arc(cx, cy, r + 11, r + 11, 45, 50, "#ff5a00", 2)
  end
  d:text(72, H - 15, 72, 13, "벨", 11, parts.TEXT, "c", true)
  d:rect(row.terminals[1][1] - 9, 26, 18, 48, "#3a3c3a")
  terminalLabels(d, row, { "1", "2" }, false)
  if pic == 0 then
    parts.damaged(d, 72, 8, 76, 78)
  end
end

return signals
