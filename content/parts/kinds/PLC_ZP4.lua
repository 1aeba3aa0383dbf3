-- The PLC unit: a compact PLC with the power terminals on the left, the status lamps, the RUN/STOP
-- switch and the programming port in the middle, and four staggered double rows of screw terminals
-- (inputs X, outputs Y) under their rows of I/O lamps. Its screws are packed too closely for the
-- standard ones, so it draws smaller screws itself. Pictures: 0 burnt, 1 normal.
local parts = require("parts")

local function strip(d, x, y, w, h)
  d:rect(x, y, w, h, "#2a2c2e", "#0c0c0c", 1)
end

local function ioLamps(d, x, y, caption)
  d:rect(x - 1, y - 1, 26, 18, "#1a1c1e")
  for i = 0, 7 do
    d:rect(x + 1 + i * 3, y + 1, 2, 3, "#3a5a3a")
    d:rect(x + 1 + i * 3, y + 6, 2, 3, "#3a5a3a")
  end
  d:text(x - 6, y + 10, 36, 8, caption, 7, "#d8d8d8", "c", false)
end

return function(d, pic, row)
  local W, H = row.W, row.H
  local live = pic ~= 0
  d:noscrews()
  d:roundrect(0, 0, W, H, 4, "#d9dbd8", "#55585a", 1)
  d:rect(1, 1, W - 2, 18, "#3a4048")
  d:text(6, 1, 120, 18, "PLC  ZP4", 12, "#f2f2f2", "l", true)
  d:text(W - 150, 1, 144, 18, "INPUT 32 / OUTPUT 32", 9, "#c8ccd0", "r", false)
  -- Status lamps.
  local lamps = { { "POWER", "green", live }, { "RUN", "green", live }, { "ERROR", "red", false } }
  for i, l in ipairs(lamps) do
    local y = 32 + (i - 1) * 15
    parts.lamplens(d, 14, y, 3, l[2], false)
    if l[3] then
      d:ellipse(14, y, 3, 3, parts.LENS[l[2]].lit)
    end
    d:text(21, y - 6, 40, 12, l[1], 8, parts.TEXT, "l", true)
  end
  -- RUN/STOP switch and the programming port.
  d:rect(70, 28, 30, 40, "#b8bab6", "#55585a", 1)
  d:text(70, 28, 30, 10, "RUN", 7, parts.TEXT, "c", true)
  d:text(70, 58, 30, 10, "STOP", 7, parts.TEXT, "c", true)
  d:rect(80, 38, 10, 20, "#202020")
  d:rect(81, 39, 8, 8, "#e8e8e4")
  d:roundrect(66, 80, 38, 22, 4, "#3a3c3e", "#101010", 1)
  d:rect(72, 86, 26, 10, "#18181a")
  d:text(60, 103, 50, 10, "PORT", 7, parts.TEXT, "c", false)
  -- Power terminals.
  strip(d, 14, 100, 22, 78)
  d:text(2, 88, 46, 10, "POWER", 8, parts.TEXT, "c", true)
  local powerLabels = { "L", "N", "24+", "24G" }
  for i = 1, 4 do
    local t = row.terminals[i]
    if t then
      d:text(36, t[2] - 5, 14, 10, powerLabels[i], 7, parts.TEXT, "l", true)
    end
  end
  -- I/O columns: a strip under each staggered pair of screw columns, the I/O lamps above it.
  local columns = { { 160, "X00-17" }, { 205, "X20-37" }, { 255, "Y00-17" }, { 300, "Y20-37" } }
  for _, c in ipairs(columns) do
    strip(d, c[1] - 12, 52, 24, 120)
    ioLamps(d, c[1] - 12, 24, c[2])
  end
  d:text(120, 172, 70, 10, "IN  DC24V", 7, parts.TEXT, "l", true)
  d:text(226, 172, 80, 10, "OUT  RELAY", 7, parts.TEXT, "l", true)
  for _, t in ipairs(row.terminals) do
    parts.screw(d, t[1], t[2], 4)
  end
  if not live then
    parts.damaged(d, 2, 2, W - 4, H - 4)
  end
end
