-- Drawing helpers shared by the pictures of the contactors, relays and protective devices
-- (breakers, fuses, EOCR and thermal relays). Every helper draws in picture pixels with the
-- drawing object the generator hands to a kind script; nothing here knows a kind's row, so the
-- kind scripts pass the terminal offsets and hotspot places they need.
--
-- Pure white is the transparent colour of the pictures, so every "white" surface here is a
-- slightly grey white.
local M = {}

M.colour = {
  ink = "#1e1e1e",
  paper = "#fafaf7",
  lightBody = "#e3e1d9",
  lightEdge = "#75736b",
  lightHi = "#f6f5f0",
  lightLo = "#b9b6ac",
  darkBody = "#303033",
  darkEdge = "#0e0e10",
  darkHi = "#5a5a60",
  darkLo = "#19191b",
  pocketLight = "#8f8d84",
  pocketDark = "#121214",
  copper = "#c87533",
  copperDark = "#8a4b1c",
  brass = "#c9a640",
  metal = "#b4b7bb",
  metalDark = "#6f7378",
  red = "#d42020",
  redDark = "#8c1010",
  green = "#1f9a3a",
  greenDark = "#10602a",
  lampOff = "#5d4a4a",
  ledRed = "#ff3030",
  ledRedGlow = "#ffb0a0",
  ledGreen = "#28e050",
  ledGreenGlow = "#b8ffc0",
  yellow = "#f2c21b",
  orange = "#f07818",
  blue = "#2456b8",
  glass = "#dfeaf0",
  glassEdge = "#8aa2b0",
}
local C = M.colour

-- Text centred on a point, the way terminal numbers and plate texts are placed: in the block face
-- of parts.blocktext (two-pixel cells, three for size 12 and up), which stays whole when the wiring
-- view shows the part at 75 %; a text with a character the face lacks is drawn in the font.
local parts = require("parts")

function M.label(d, cx, cy, str, size, colour, bold)
  local blockable = true
  for ch in str:upper():gmatch(".") do
    if not parts.GLYPHS[ch] then
      blockable = false
    end
  end
  if blockable then
    parts.blocktext(d, cx, cy, str, colour or C.ink, size >= 12 and 3 or 2)
    return
  end
  size = math.max(size, 9)
  local w = math.max(8, #str * size)
  d:text(cx - w / 2, cy - size, w, 2 * size, str, size, colour or C.ink, "c", bold ~= false)
end

-- A moulded housing with a light upper-left edge and a dark lower-right edge, so it reads as a
-- raised block on the board.
function M.housing(d, x, y, w, h, fill, edge, hi, lo, radius)
  d:roundrect(x, y, w, h, radius or 3, fill, edge, 1)
  d:line(x + 2, y + 1, x + w - 3, y + 1, hi, 1)
  d:line(x + 1, y + 2, x + 1, y + h - 3, hi, 1)
  d:line(x + 2, y + h - 2, x + w - 3, y + h - 2, lo, 1)
  d:line(x + w - 2, y + 2, x + w - 2, y + h - 3, lo, 1)
end

function M.lightHousing(d, x, y, w, h, radius)
  M.housing(d, x, y, w, h, C.lightBody, C.lightEdge, C.lightHi, C.lightLo, radius)
end

function M.darkHousing(d, x, y, w, h, radius)
  M.housing(d, x, y, w, h, C.darkBody, C.darkEdge, C.darkHi, C.darkLo, radius)
end

-- The recess a terminal screw sits in; the generator draws the screw itself on top.
function M.pocket(d, x, y, size, dark)
  local s = size or 14
  local fill = dark and C.pocketDark or C.pocketLight
  local edge = dark and "#000000" or "#56544e"
  d:rect(x - s / 2, y - s / 2, s, s, fill, edge, 1)
end

function M.pockets(d, terminals, size, dark)
  for _, t in ipairs(terminals) do
    M.pocket(d, t[1], t[2], size, dark)
  end
end

-- Soot and charring over a rectangle: the damaged look of every part of this family.
-- spots: {fx, fy, fr}... as fractions of the rectangle (radius of its shorter side), so a picture
-- can keep its lever or window readable under the soot.
function M.scorch(d, x, y, w, h, spots)
  local m = math.min(w, h)
  spots = spots or {{0.32, 0.38, 0.22}, {0.66, 0.62, 0.18}, {0.42, 0.80, 0.13}}
  for _, s in ipairs(spots) do
    local cx, cy = x + s[1] * w, y + s[2] * h
    local rx, ry = s[3] * m, s[3] * m * 0.75
    d:ellipse(cx, cy, rx, ry, "#6b4a2a", nil)
    d:ellipse(cx + rx * 0.1, cy, rx * 0.7, ry * 0.7, "#3a2414", nil)
    d:ellipse(cx - rx * 0.1, cy + ry * 0.1, rx * 0.4, ry * 0.4, "#120a06", nil)
    -- Soot streak rising from the burnt spot.
    d:line(cx - rx * 0.3, cy - ry, cx - rx * 0.5, cy - ry - 0.5 * rx, "#3a2414", 2)
  end
end

-- A red cross over the part: it is out of order until the simulation is reset.
function M.cross(d, x, y, w, h)
  d:line(x + 3, y + 3, x + w - 4, y + h - 4, C.red, 3)
  d:line(x + w - 4, y + 3, x + 3, y + h - 4, C.red, 3)
end

function M.damaged(d, x, y, w, h, spots)
  M.scorch(d, x, y, w, h, spots)
  M.cross(d, x, y, w, h)
end

-- A round indicator lamp: lit with a glow ring and a highlight, dark as a dull lens.
function M.led(d, cx, cy, r, lit, colour, glow)
  if lit then
    d:ellipse(cx, cy, r + 3, r + 3, glow, nil)
    d:ellipse(cx, cy, r, r, colour, "#202020", 1)
    d:ellipse(cx - r / 3, cy - r / 3, r / 3, r / 3, "#fff8f0", nil)
  else
    d:ellipse(cx, cy, r, r, C.lampOff, "#202020", 1)
  end
end

-- Seven-segment digits: the segments of each character, lit or drawn faintly.
local segmentsOf = {
  ["0"] = "abcdef", ["1"] = "bc", ["2"] = "abged", ["3"] = "abgcd", ["4"] = "fgbc",
  ["5"] = "afgcd", ["6"] = "afgedc", ["7"] = "abc", ["8"] = "abcdefg", ["9"] = "abcdfg",
  ["A"] = "abcefg", ["C"] = "adef", ["E"] = "adefg", ["F"] = "aefg", ["O"] = "abcdef",
  ["P"] = "abefg", ["r"] = "eg", ["n"] = "ceg", ["-"] = "g", [" "] = "", ["o"] = "cdeg",
  ["t"] = "defg", ["L"] = "def", ["U"] = "bcdef", ["H"] = "bcefg",
}

function M.sevenSegment(d, x, y, cw, ch, text, on, off)
  local i = 0
  for ch1 in text:gmatch(".") do
    if ch1 == "." then
      d:rect(x + i * (cw + 2) - 2, y + ch - 2, 2, 2, on, nil)
    else
      local sx = x + i * (cw + 2)
      local segs = segmentsOf[ch1] or ""
      local function seg(name, x1, y1, w, h)
        local lit = segs:find(name, 1, true) ~= nil
        d:rect(sx + x1, y + y1, w, h, lit and on or off, nil)
      end
      local m = math.floor(ch / 2)
      seg("a", 1, 0, cw - 2, 1)
      seg("b", cw - 1, 1, 1, m - 1)
      seg("c", cw - 1, m + 1, 1, ch - m - 2)
      seg("d", 1, ch - 1, cw - 2, 1)
      seg("e", 0, m + 1, 1, ch - m - 2)
      seg("f", 0, 1, 1, m - 1)
      seg("g", 1, m, cw - 2, 1)
      i = i + 1
    end
  end
end

-- The rectangle of the row's hotspot number i (in row order), or the fallback when the row has
-- none (the preview of a stem without a row).
function M.hotspot(row, i, fallback)
  local h = row and row.hotspots and row.hotspots[i]
  if h then
    return {x = h[3], y = h[4], w = h[5], h = h[6]}
  end
  return fallback
end

-- Terminal entries are {x, y, label, labelX, labelY}: the screw centre and where its number goes.
function M.terminalLabels(d, terms, size, colour)
  for _, t in ipairs(terms) do
    if t[3] and t[3] ~= "" then
      M.label(d, t[4], t[5], t[3], size or 7, colour)
    end
  end
end

-- The test area of a contactor or power relay: a window over the contact carrier (the plunger),
-- which can be pushed in by hand. Pulled in, the carrier sits deep in its window and a red bar
-- shows above it; released, it stands out at the top with a green bar below.
function M.testWindow(d, t, pulled)
  d:rect(t.x - 2, t.y - 2, t.w + 4, t.h + 4, "#bdbab0", C.lightEdge, 1)
  d:rect(t.x, t.y, t.w, t.h, "#262626", "#000000", 1)
  local cw, chh = t.w - 8, math.floor(t.h * 0.55)
  local cx = t.x + 4
  if pulled then
    d:rect(cx, t.y + 2, cw, t.h - chh - 5, C.red, nil)
    local cy = t.y + t.h - chh - 2
    d:rect(cx, cy, cw, chh, "#9c9a92", "#4a4844", 1)
    d:line(cx + 1, cy + 1, cx + cw - 2, cy + 1, "#6e6c66", 1)
    if t.h >= 20 then
      M.label(d, t.x + t.w / 2, cy + chh / 2, "I", 8, C.ink, true)
    end
  else
    local cy = t.y + 2
    d:rect(cx, cy + chh + 1, cw, t.h - chh - 5, C.green, nil)
    d:rect(cx, cy, cw, chh, "#f0eee6", "#4a4844", 1)
    d:line(cx + 1, cy + chh - 2, cx + cw - 2, cy + chh - 2, "#bdbab0", 1)
    if t.h >= 20 then
      M.label(d, t.x + t.w / 2, cy + chh / 2, "O", 8, C.ink, true)
    end
  end
end

-- A magnetic contactor seen from the front: terminal strips at top and bottom, the front cover
-- with its name plate, and the test area in the middle, where the contact carrier (the plunger)
-- can be seen and pushed. Pulled in, the carrier sits deep in its window and a red bar shows
-- above it; released, it stands out at the top with a green bar below.
-- o: x, y, w, h, topStrip, bottomStrip (heights), test {x, y, w, h}, terms, pulled, plate.
function M.contactor(d, o)
  M.lightHousing(d, o.x, o.y, o.w, o.h, 4)
  local stripFill = "#cecbc1"
  d:rect(o.x + 2, o.y + 2, o.w - 4, o.topStrip, stripFill, nil)
  d:line(o.x + 2, o.y + 2 + o.topStrip, o.x + o.w - 3, o.y + 2 + o.topStrip, C.lightLo, 1)
  local by = o.y + o.h - 2 - o.bottomStrip
  d:rect(o.x + 2, by, o.w - 4, o.bottomStrip, stripFill, nil)
  d:line(o.x + 2, by - 1, o.x + o.w - 3, by - 1, C.lightLo, 1)
  -- Side-mounted auxiliary contact blocks.
  for _, b in ipairs(o.blocks or {}) do
    M.housing(d, b[1], b[2], b[3], b[4], "#d9d6cc", C.lightEdge, C.lightHi, C.lightLo, 2)
  end
  for _, t in ipairs(o.terms) do
    M.pocket(d, t[1], t[2], o.pocket or 13)
  end
  M.terminalLabels(d, o.terms, 7)

  -- Name plate beside the test area.
  if o.plateAt then
    d:rect(o.plateAt.x, o.plateAt.y, o.plateAt.w, o.plateAt.h, "#f3f1ea", C.lightLo, 1)
    M.label(d, o.plateAt.x + o.plateAt.w / 2, o.plateAt.y + o.plateAt.h / 2, o.plate or "MC", 9, C.ink, true)
  end

  M.testWindow(d, o.test, o.pulled)
end

-- A thermal overload relay: three copper studs (the heater's line side) rise from the body to
-- their terminals, a blue current dial, the trip flag window (orange when tripped) and the blue
-- reset button where the part's button hotspot is; it stands out when tripped.
-- o: x, y, w, h, studs {{x, topY}...}, terms, button {x, y, w, h}, tripped, dial {x, y}, flag {x, y, w, h}.
function M.thermalRelay(d, o)
  for _, s in ipairs(o.studs) do
    d:rect(s[1] - 6, s[2] - 6, 12, o.y - s[2] + 10, C.copper, C.copperDark, 1)
  end
  M.housing(d, o.x, o.y, o.w, o.h, "#d2d0c8", C.lightEdge, C.lightHi, C.lightLo, 4)
  for _, s in ipairs(o.studs) do
    d:rect(s[1] - 5, o.y, 10, 4, C.copper, C.copperDark, 1)
  end
  for _, t in ipairs(o.terms) do
    if not t.stud then
      M.pocket(d, t[1], t[2], o.pocket or 13)
    end
  end
  M.terminalLabels(d, o.terms, 7)

  -- Current setting dial.
  local dl = o.dial
  d:ellipse(dl.x, dl.y, 11, 11, "#f0eee6", C.lightEdge, 1)
  d:ellipse(dl.x, dl.y, 8, 8, C.blue, "#102a60", 1)
  d:line(dl.x, dl.y, dl.x + 5, dl.y - 6, "#f0f0f0", 2)
  for a = 0, 4 do
    local ang = math.rad(200 - a * 55)
    d:line(dl.x + 12 * math.cos(ang), dl.y - 12 * math.sin(ang), dl.x + 14 * math.cos(ang),
      dl.y - 14 * math.sin(ang), C.ink, 1)
  end

  -- Trip flag window.
  local f = o.flag
  d:rect(f.x, f.y, f.w, f.h, "#202020", "#000000", 1)
  if o.tripped then
    d:rect(f.x + 2, f.y + 2, f.w - 4, f.h - 4, C.orange, nil)
    M.label(d, f.x + f.w / 2, f.y + f.h / 2, "TRIP", 7, C.ink, true)
  else
    d:rect(f.x + 2, f.y + 2, f.w - 4, f.h - 4, "#3a7a40", nil)
  end

  -- Reset button: pressed flat while normal, popped out with a shadow when tripped.
  local b = o.button
  local cx, cy = b.x + b.w / 2, b.y + b.h / 2
  local r = math.min(b.w, b.h) / 2
  if o.tripped then
    d:ellipse(cx + 1, cy + 1, r, r, "#303030", nil)
    d:ellipse(cx - 1, cy - 1, r, r, "#3d7ce0", "#0c2a70", 1)
  else
    d:ellipse(cx, cy, r - 1, r - 1, C.blue, "#0c2a70", 1)
  end
  M.label(d, cx - (o.tripped and 1 or 0), cy - (o.tripped and 1 or 0), "R", 7, "#f0f0f0", true)
  if o.plate then
    M.label(d, o.plate.x, o.plate.y, o.plate.text, 7, C.ink, true)
  end
end

-- The terminals of a contactor body: the given ones, then the load poles U V W at the bottom at
-- the x of the supply poles (only where no thermal relay built on below carries its own studs
-- there), then the last one.
local function contactorTerminals(first, poleXs, withLoadPoles, last)
  local terms = {}
  for _, t in ipairs(first) do
    terms[#terms + 1] = t
  end
  if withLoadPoles then
    for i, name in ipairs({"U", "V", "W"}) do
      terms[#terms + 1] = {poleXs[i], 145, name, poleXs[i], 159}
    end
  end
  terms[#terms + 1] = last
  return terms
end

-- The two contactor bodies of the board, 4a1b (99 wide) and 5a2b (119 wide), also used by the
-- contactors with a thermal relay built on below them; h is the height of the contactor body,
-- withLoadPoles false where that relay stands below.
function M.contactor4a1b(d, row, pulled, h, withLoadPoles)
  local terms = contactorTerminals({
    {25, 10, "A1", 11, 10}, {70, 10, "A2", 84, 10},
    {15, 40, "R", 15, 28}, {35, 40, "S", 35, 28}, {60, 40, "T", 60, 28},
    {80, 45, "43", 80, 31},
    {85, 65, "31", 85, 78}, {85, 125, "32", 85, 112},
  }, {15, 35, 60}, withLoadPoles, {80, 145, "44", 80, 159})
  M.contactor(d, {
    x = 1, y = 1, w = 97, h = h - 2, topStrip = 50, bottomStrip = 46,
    test = M.hotspot(row, 1, {x = 29, y = 75, w = 34, h = 28}),
    terms = terms, pulled = pulled, plateAt = {x = 5, y = 76, w = 22, h = 26},
    blocks = {{71, 22, 26, h - 26}},
  })
end

function M.contactor5a2b(d, row, pulled, h, withLoadPoles)
  local terms = contactorTerminals({
    {45, 10, "A1", 31, 10}, {90, 10, "A2", 104, 10},
    {15, 50, "13", 15, 36}, {10, 65, "21", 10, 78}, {10, 125, "22", 10, 112},
    {15, 140, "14", 15, 154},
    {35, 40, "R", 35, 28}, {55, 40, "S", 55, 28}, {80, 40, "T", 80, 28},
    {100, 45, "43", 100, 31}, {105, 65, "31", 105, 78}, {105, 125, "32", 105, 112},
  }, {35, 55, 80}, withLoadPoles, {100, 145, "44", 100, 159})
  M.contactor(d, {
    x = 1, y = 1, w = 117, h = h - 2, topStrip = 50, bottomStrip = 46,
    test = M.hotspot(row, 1, {x = 48, y = 75, w = 36, h = 28}),
    terms = terms, pulled = pulled, plateAt = {x = 25, y = 76, w = 20, h = 26},
    blocks = {{2, 22, 22, h - 26}, {92, 22, 25, h - 26}},
  })
end

-- The thermal relay as kind 45 draws it, moved by (dx, dy): the contactors with a thermal relay
-- carry the same relay under their load terminals (their studs start at studTop there, at the
-- contactor's load screws, and stand 5 further left than the single relay's).
function M.thermalRelayAt(d, row, dx, dy, studTop, tripped, button, single)
  local sx = single and {20, 40, 65} or {15, 35, 60}
  local studs = {}
  for i, x in ipairs(sx) do
    studs[i] = {x + dx, studTop}
  end
  local terms = {
    {15 + dx, 95 + dy, "95", 15 + dx, 82 + dy}, {35 + dx, 95 + dy, "96", 35 + dx, 82 + dy},
    {60 + dx, 95 + dy, "97", 60 + dx, 82 + dy}, {80 + dx, 95 + dy, "98", 80 + dx, 82 + dy},
    {25 + dx, 125 + dy, "U", 13 + dx, 125 + dy}, {50 + dx, 125 + dy, "V", 38 + dx, 125 + dy},
    {70 + dx, 125 + dy, "W", 83 + dx, 125 + dy},
  }
  if single then
    for i = 1, 3 do
      terms[#terms + 1] = {sx[i] + dx, 5 + dy, ({"R", "S", "T"})[i], sx[i] + dx, 25 + dy, stud = true}
    end
  end
  M.thermalRelay(d, {
    x = 3 + dx, y = 16 + dy, w = 93, h = 125, studs = studs, terms = terms, button = button,
    tripped = tripped, dial = {x = 26 + dx, y = 50 + dy}, flag = {x = 46 + dx, y = 32 + dy, w = 28, h = 13},
    plate = {x = 60 + dx, y = 57 + dy, text = "THR"},
  })
end

-- A DIN-rail moulded-case (black) or earth-leakage (grey, with its yellow test button) breaker:
-- LINE terminals at the top, LOAD at the bottom, the toggle lever in its slot where the lever
-- hotspot is. The lever stands up with a red ON band when on, down with a green OFF band when
-- off, and in the middle (tripped) when the breaker is damaged.
-- o: W, H, lever {x, y, w, h}, elcb, state (0 damaged, 1 off, 2 on), terminals, plate {x, y, w},
-- poles (text), test {x, y} (earth-leakage only).
function M.breaker(d, o)
  local W, H = o.W, o.H
  local ink = o.elcb and C.ink or "#f0f0f0"
  if o.elcb then
    M.housing(d, 1, 1, W - 2, H - 2, "#dcdcd6", "#5a5a56", "#f4f4f0", "#a8a8a2", 4)
  else
    M.darkHousing(d, 1, 1, W - 2, H - 2, 4)
  end
  -- Terminal shoulders (lower than the front) with the screw recesses.
  local band = o.elcb and "#c4c4be" or "#26262a"
  d:rect(3, 3, W - 6, 33, band, nil)
  d:rect(3, H - 37, W - 6, 34, band, nil)
  d:line(3, 36, W - 4, 36, o.elcb and "#8a8a84" or "#000000", 1)
  d:line(3, H - 38, W - 4, H - 38, o.elcb and "#8a8a84" or "#000000", 1)
  for _, t in ipairs(o.terminals) do
    M.pocket(d, t[1], t[2], 15, not o.elcb)
  end
  M.label(d, W / 2, 5 + 2, "LINE", 6, ink, true)
  M.label(d, W / 2, H - 6, "LOAD", 6, ink, true)

  -- Raised front with the lever slot.
  local lv = o.lever
  d:rect(lv.x - 3, lv.y - 12, lv.w + 6, lv.h + 24, o.elcb and "#c8c8c2" or "#1c1c1f",
    o.elcb and "#8a8a84" or "#000000", 1)
  M.label(d, lv.x + lv.w / 2, lv.y - 6, "ON", 7, o.elcb and C.redDark or "#ff6060", true)
  M.label(d, lv.x + lv.w / 2, lv.y + lv.h + 6, "OFF", 7, o.elcb and C.greenDark or "#60e070", true)
  local slotX = lv.x + 4
  d:rect(slotX, lv.y, lv.w - 8, lv.h, "#0a0a0a", "#000000", 1)
  local hh = math.floor(lv.h * 0.45)
  local hy
  if o.state == 2 then
    hy = lv.y
  elseif o.state == 1 then
    hy = lv.y + lv.h - hh
  else
    hy = lv.y + math.floor((lv.h - hh) / 2)
  end
  -- The handle, with the band that shows the lever's position.
  d:rect(lv.x + 1, hy, lv.w - 2, hh, "#55565c", "#000000", 1)
  d:line(lv.x + 2, hy + 1, lv.x + lv.w - 3, hy + 1, "#8a8b92", 1)
  if o.state == 2 then
    d:rect(lv.x + 3, hy + 2, lv.w - 6, 6, C.red, nil)
  elseif o.state == 1 then
    d:rect(lv.x + 3, hy + hh - 8, lv.w - 6, 6, C.green, nil)
  else
    d:rect(lv.x + 3, hy + hh / 2 - 3, lv.w - 6, 6, C.yellow, nil)
  end
  for i = 1, 3 do
    d:line(lv.x + 4, hy + hh / 2 - 6 + 3 * i, lv.x + lv.w - 5, hy + hh / 2 - 6 + 3 * i, "#3a3a40", 1)
  end

  -- Name plate.
  local p = o.plate
  M.label(d, p.x, p.y, o.elcb and "ELCB" or "MCCB", 8, ink, true)
  M.label(d, p.x, p.y + 12, o.poles, 7, ink, true)
  if o.elcb then
    local t = o.test
    d:rect(t.x - 8, t.y - 6, 16, 12, C.yellow, "#7a5c00", 1)
    M.label(d, t.x, t.y, "T", 7, C.ink, true)
    M.label(d, t.x, t.y + 12, "TEST", 5, C.ink, true)
  end
  if o.state == 0 then
    -- Burnt at the terminals, where an overloaded breaker chars first.
    M.damaged(d, 1, 1, W - 2, H - 2, {{0.72, 0.10, 0.20}, {0.30, 0.90, 0.20}, {0.78, 0.72, 0.14}})
  end
end

-- A glass tube fuse in its clips, the tube's centre line at x from y1 to y2. Intact: clear
-- glass with a thin wire; blown: smoke-blackened glass, the wire melted apart.
function M.glassFuse(d, x, y1, y2, blown, width)
  local w = width or 12
  local cap = 8
  -- Spring clips.
  d:rect(x - w / 2 - 2, y1 + 1, w + 4, cap - 2, C.metalDark, "#404448", 1)
  d:rect(x - w / 2 - 2, y2 - cap + 1, w + 4, cap - 2, C.metalDark, "#404448", 1)
  local top, bottom = y1 + cap, y2 - cap
  if blown then
    d:rect(x - w / 2, top, w, bottom - top, "#4a4440", "#2a2622", 1)
    d:rect(x - w / 2 + 2, top + 3, w - 4, bottom - top - 6, "#2b2623", nil)
    local mid = (top + bottom) / 2
    d:line(x, top, x, mid - 6, "#c0c0c0", 1)
    d:line(x, mid + 6, x, bottom, "#c0c0c0", 1)
    d:ellipse(x, mid - 6, 1.5, 1.5, "#e0e0e0", nil)
    d:ellipse(x, mid + 6, 1.5, 1.5, "#e0e0e0", nil)
  else
    d:rect(x - w / 2, top, w, bottom - top, C.glass, C.glassEdge, 1)
    d:line(x - w / 2 + 2, top + 2, x - w / 2 + 2, bottom - 3, "#fafcff", 1)
    d:line(x, top, x, bottom, "#5a5a5a", 1)
  end
  -- Metal end caps.
  d:rect(x - w / 2, y1, w, cap, C.metal, C.metalDark, 1)
  d:rect(x - w / 2, y2 - cap, w, cap, C.metal, C.metalDark, 1)
end

-- A black holder carrying glass fuses at the given x positions between the top and bottom
-- terminals; blown[i] marks the blown ones.
function M.glassFuseHolder(d, W, H, xs, blown)
  M.darkHousing(d, 2, 1, W - 4, H - 2, 3)
  for i, x in ipairs(xs) do
    -- Metal straps from the terminals to the clips.
    d:rect(x - 3, 10, 6, 22, C.metal, C.metalDark, 1)
    d:rect(x - 3, 82, 6, 18, C.metal, C.metalDark, 1)
    M.pocket(d, x, 10, 13, true)
    M.pocket(d, x, 100, 13, true)
    d:rect(x - 9, 28, 18, 58, "#1a1a1c", "#000000", 1)
    M.glassFuse(d, x, 30, 84, blown[i])
  end
end

-- A cartridge fuse in a porcelain holder, centre line x, between the terminals at y 10 and 110:
-- the ceramic body has a window over the fuse element, blackened and broken when blown.
function M.cartridgeFuse(d, W, H, x, blown)
  M.housing(d, 4, 1, W - 8, H - 2, "#ece8dc", "#7a766c", "#faf8f2", "#bdb8aa", 4)
  d:rect(x - 4, 10, 8, 24, C.metal, C.metalDark, 1)
  d:rect(x - 4, 88, 8, 22, C.metal, C.metalDark, 1)
  M.pocket(d, x, 10, 14)
  M.pocket(d, x, 110, 14)
  -- Clips.
  d:rect(x - 15, 28, 30, 10, C.metalDark, "#404448", 1)
  d:rect(x - 15, 86, 30, 10, C.metalDark, "#404448", 1)
  -- Cartridge: end caps and ceramic body.
  d:rect(x - 12, 30, 24, 9, C.metal, C.metalDark, 1)
  d:rect(x - 12, 85, 24, 9, C.metal, C.metalDark, 1)
  d:rect(x - 11, 39, 22, 46, blown and "#d8ccb0" or "#f2ead6", "#8a8270", 1)
  d:line(x - 9, 40, x - 9, 83, "#fffaf0", 1)
  -- The element window.
  d:rect(x - 4, 44, 8, 36, blown and "#2b2623" or C.glass, "#6a6458", 1)
  if blown then
    d:ellipse(x, 62, 10, 7, "#5a4530", nil)
    d:rect(x - 4, 50, 8, 24, "#1a1512", nil)
    d:line(x, 44, x, 55, "#c0c0c0", 1)
    d:line(x, 69, x, 80, "#c0c0c0", 1)
  else
    d:line(x, 44, x, 80, "#5a5a5a", 1)
    d:rect(x - 1, 60, 3, 4, "#5a5a5a", nil)
  end
end

-- An electronic overcurrent relay: terminal shoulders, a front with the current display, the RUN
-- and TRIP lamps, the setting knobs and the reset key. Unsupplied the display and lamps are dark;
-- supplied it shows dashes in green with RUN lit (the picture cannot know the motor current);
-- tripped it shows "OC" in red with TRIP lit.
-- o: W, H, topBand, bottomBand (heights), terms, front {x, y, w, h}, supplied, tripped, name.
function M.eocr(d, o)
  local W, H = o.W, o.H
  M.housing(d, 1, 1, W - 2, H - 2, "#3a3d42", "#101214", "#62666d", "#202226", 4)
  d:rect(3, 3, W - 6, o.topBand, "#2a2c30", nil)
  d:rect(3, H - 3 - o.bottomBand, W - 6, o.bottomBand, "#2a2c30", nil)
  for _, t in ipairs(o.terms) do
    M.pocket(d, t[1], t[2], 13, true)
  end
  M.terminalLabels(d, o.terms, 7, "#f0f0f0")

  local f = o.front
  d:rect(f.x, f.y, f.w, f.h, "#e6e6e2", "#101214", 1)
  -- The name band holds the name with two pixels of blue round it, so that the front's edge never
  -- reaches it at 75 %.
  d:rect(f.x + 1, f.y + 1, f.w - 2, 14, "#1f4f9a", nil)
  M.label(d, f.x + f.w / 2, f.y + 8, o.name, 7, "#f4f4f4", true)
  -- Display.
  local dx, dy = f.x + 6, f.y + 18
  d:rect(dx, dy, 46, 20, "#101010", "#000000", 1)
  local off = "#242020"
  if o.tripped then
    M.sevenSegment(d, dx + 6, dy + 4, 9, 12, " OC", C.ledRed, off)
  elseif o.supplied then
    M.sevenSegment(d, dx + 6, dy + 4, 9, 12, "---", C.ledGreen, off)
  else
    M.sevenSegment(d, dx + 6, dy + 4, 9, 12, "888", off, off)
  end
  -- Lamps.
  local lx = dx + 46 + 12
  M.led(d, lx, dy + 4, 3, o.supplied and not o.tripped, C.ledGreen, C.ledGreenGlow)
  M.label(d, lx + 17, dy + 4, "RUN", 6, C.ink, true)
  M.led(d, lx, dy + 15, 3, o.tripped, C.ledRed, C.ledRedGlow)
  M.label(d, lx + 20, dy + 16, "TRIP", 6, C.ink, true)
  -- Setting knobs and the reset key.
  local ky = f.y + f.h - 14
  for i, txt in ipairs({"A", "s"}) do
    local kx = f.x + 12 + (i - 1) * 22
    d:ellipse(kx, ky, 7, 7, "#5a5e66", "#202226", 1)
    d:line(kx, ky, kx + 4, ky - 5, "#f0f0f0", 1)
    M.label(d, kx + 12, ky + 2, txt, 6, C.ink, true)
  end
  local rx = f.x + f.w - 30
  d:rect(rx, ky - 7, 26, 14, "#c8c8c4", "#404040", 1)
  M.label(d, rx + 13, ky, "RST", 5, C.ink, true)
end

-- The relay cube under its clear cover, as seen from above on its socket: the coil with its
-- armature, one contact spring per change-over contact between its two fixed contacts, and the
-- coil lamp. Operated, the armature lies on the coil, every moving spring touches its right-hand
-- (make) contact and the lamp glows red; released, the springs rest on the left (break) contacts.
-- o: x, y, w, h (the cover), contacts (count), operated, caption, rating.
function M.relayCube(d, o)
  local x, y, w, h = o.x, o.y, o.w, o.h
  d:rect(x + 2, y + 2, w, h, "#1a1a1a", nil)
  d:rect(x, y, w, h, "#d4e2ea", "#5a7080", 1)
  d:rect(x + 3, y + 3, w - 6, h - 6, "#e4eef3", nil)
  d:line(x + 2, y + 2, x + w - 3, y + 2, "#f6fbfd", 1)
  d:line(x + 2, y + 2, x + 2, y + h - 3, "#f6fbfd", 1)

  -- Contact springs in the upper part.
  local n = o.contacts
  local cy1, cy2 = y + 10, y + math.floor(h * 0.50)
  local pitch = (w - 12) / n
  for i = 1, n do
    local cx = x + 6 + pitch * (i - 0.5)
    -- Fixed break (left) and make (right) contacts.
    d:rect(cx - 8, cy1, 3, cy2 - cy1 - 8, "#9aa0a6", "#5a6066", 1)
    d:rect(cx + 6, cy1, 3, cy2 - cy1 - 8, "#9aa0a6", "#5a6066", 1)
    d:rect(cx - 6, cy1 + 2, 2, 4, C.metal, nil)
    d:rect(cx + 5, cy1 + 2, 2, 4, C.metal, nil)
    -- The moving spring from its foot to the contact it touches.
    local tip = o.operated and cx + 3 or cx - 3
    d:line(cx, cy2, tip, cy1 + 4, "#c89a3a", 2)
    d:ellipse(tip, cy1 + 4, 1.5, 1.5, "#e8e8e8", "#707070", 1)
  end

  -- Coil with windings and the armature.
  local kx, ky, kw, kh = x + 8, y + math.floor(h * 0.58), w - 30, math.floor(h * 0.28)
  d:rect(kx, ky, kw, kh, C.copper, C.copperDark, 1)
  for wx = kx + 3, kx + kw - 3, 3 do
    d:line(wx, ky + 1, wx, ky + kh - 2, C.copperDark, 1)
  end
  local ay = o.operated and ky - 4 or ky - 9
  d:rect(kx - 2, ay, kw + 4, 3, "#6a6e74", "#3a3e44", 1)
  d:line(kx + kw / 2, ay, kx + kw / 2, cy2, "#6a6e74", 1)

  -- Coil lamp and caption.
  local lx, ly = x + w - 11, y + math.floor(h * 0.66)
  -- The lamp is the one mark that reads at the picture's own size, so it is large.
  M.led(d, lx, ly, 5, o.operated, C.ledRed, C.ledRedGlow)
  if o.caption then
    M.label(d, lx, ly + 13, o.caption, 7, C.ink, true)
  end
end

-- A plug-in relay on its screw-terminal socket: the socket's terminal shoulders with their
-- numbers, the relay cube between them.
-- The whole picture of pic: 02 operated, 01 released, 00 damaged (the burn mark over it all).
-- o: topBand, bottomBand, terms, cube {x, y, w, h}, contacts, caption.
function M.plugInRelay(d, pic, row, o)
  local W, H = row.W, row.H
  local operated = pic == 2
  M.darkHousing(d, 1, 1, W - 2, H - 2, 3)
  d:rect(3, 3, W - 6, o.topBand, "#242427", nil)
  d:rect(3, H - 3 - o.bottomBand, W - 6, o.bottomBand, "#242427", nil)
  for _, t in ipairs(o.terms) do
    M.pocket(d, t[1], t[2], 13, true)
  end
  M.terminalLabels(d, o.terms, 7, "#f0f0f0")
  local c = o.cube
  M.relayCube(d, {x = c.x, y = c.y, w = c.w, h = c.h, contacts = o.contacts, operated = operated,
    caption = o.caption})
  if pic == 0 then
    M.damaged(d, 1, 1, W - 2, H - 2)
  end
end

return M
