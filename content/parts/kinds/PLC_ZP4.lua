-- The PLC unit: a compact PLC with the power terminals on the left, the model plate, the RUN/STOP
-- switch and the programming port in the middle, and four staggered double rows of screw terminals
-- (inputs X, outputs Y) under their address plates. Its screws are packed too closely for the
-- standard ones, so it draws smaller screws itself. Pictures: 0 burnt, 1 normal. Picture 1 stands
-- for a unit with and without supply, stopped or running, so it shows no status or I/O lamps that
-- would have to be lit in one case and dark in the other.
local parts = require("parts")

local function strip(d, x, y, w, h)
  d:rect(x, y, w, h, "#2a2c2e", "#0c0c0c", 1)
end

-- The address plate over a column of screws: the group's first and last address.
local function addressPlate(d, x, y, first, last)
  d:rect(x - 3, y, 25, 26, "#f2f2ee", "#55585a", 1)
  parts.blocktext(d, x + 10, y + 7, first, parts.TEXT)
  parts.blocktext(d, x + 10, y + 19, last, parts.TEXT)
end

return function(d, pic, row)
  local W, H = row.W, row.H
  local burnt = pic == 0
  d:noscrews()
  d:roundrect(0, 0, W, H, 4, "#d9dbd8", "#55585a", 1)
  d:rect(1, 1, W - 2, 18, "#3a4048")
  d:text(6, 1, 120, 18, "PLC  ZP4", 12, "#f2f2f2", "l", true)
  d:text(W - 150, 1, 144, 18, "INPUT 32 / OUTPUT 32", 9, "#c8ccd0", "r", false)
  -- The model plate.
  d:rect(6, 26, 56, 40, "#eceeea", "#55585a", 1)
  parts.blocktext(d, 34, 37, "ZP4", parts.TEXT, 3)
  parts.blocktext(d, 34, 56, "CPU", "#3a4048")
  -- RUN/STOP switch and the programming port.
  d:rect(70, 28, 30, 40, "#b8bab6", "#55585a", 1)
  parts.blocktext(d, 85, 33, "RUN", parts.TEXT)
  parts.blocktext(d, 85, 63, "STOP", parts.TEXT)
  d:rect(80, 38, 10, 20, "#202020")
  d:rect(81, 39, 8, 8, "#e8e8e4")
  d:roundrect(66, 80, 38, 22, 4, "#3a3c3e", "#101010", 1)
  d:rect(72, 86, 26, 10, "#18181a")
  parts.blocktext(d, 85, 109, "PORT", parts.TEXT)
  -- Power terminals.
  strip(d, 14, 100, 22, 78)
  parts.blocktext(d, 25, 92, "POWER", parts.TEXT)
  local powerLabels = { "L", "N", "24+", "24G" }
  for i = 1, 4 do
    local t = row.terminals[i]
    if t then
      parts.blocktext(d, 37 + parts.blockwidth(powerLabels[i]) / 2, t[2], powerLabels[i], parts.TEXT)
    end
  end
  -- I/O columns: a strip under each staggered pair of screw columns, the address plate above it.
  local columns = { { 160, "X00", "X17" }, { 205, "X20", "X37" }, { 255, "Y00", "Y17" }, { 300, "Y20", "Y37" } }
  for _, c in ipairs(columns) do
    strip(d, c[1] - 12, 52, 24, 120)
    addressPlate(d, c[1] - 12, 23, c[2], c[3])
  end
  parts.blocktext(d, 182, 177, "INPUT", parts.TEXT)
  parts.blocktext(d, 278, 177, "OUTPUT", parts.TEXT)
  for _, t in ipairs(row.terminals) do
    parts.screw(d, t[1], t[2], 4)
  end
  if burnt then
    parts.damaged(d, 2, 2, W - 4, H - 4)
  end
end
