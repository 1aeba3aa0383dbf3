-- The fixed terminal blocks: a black moulded strip with a mounting ear at each end and one cell
-- per pole between raised partitions; in each cell a tinned bar joins the upper and the lower
-- screw, with the pole's number on a white marker in its middle. Pictures: 0 burnt, 1 normal.
local parts = require("parts")
local blocks = {}

function blocks.draw(d, pic, row)
  local W, H = row.W, row.H
  -- Poles: consecutive pairs of terminals (upper, lower).
  local poles = {}
  for i = 1, #row.terminals - 1, 2 do
    poles[#poles + 1] = { x = row.terminals[i][1], top = row.terminals[i][2], bottom = row.terminals[i + 1][2] }
  end
  local first, last = poles[1].x, poles[#poles].x
  d:roundrect(1, 8, W - 2, H - 16, 3, "#3a3a3a", "#121212", 1)
  d:ellipse(10, H / 2, 4, 4, "#9a9a9a", "#202020", 1)
  d:ellipse(W - 11, H / 2, 4, 4, "#9a9a9a", "#202020", 1)
  d:rect(first - 13, 2, last - first + 26, H - 4, "#262626", "#0e0e0e", 1)
  for i, p in ipairs(poles) do
    local left = i > 1 and (poles[i - 1].x + p.x) / 2 or p.x - 12.5
    local right = i < #poles and (poles[i + 1].x + p.x) / 2 or p.x + 12.5
    d:rect(left - 1, 2, 3, H - 4, "#4a4a4a")
    if i == #poles then
      d:rect(right - 1, 2, 3, H - 4, "#4a4a4a")
    end
    d:rect(p.x - 4, p.top, 9, p.bottom - p.top, "#c9ccc6", "#7a7c78", 1)
    d:rect(p.x - 9, (p.top + p.bottom) / 2 - 7, 19, 14, "#f4f4ee", "#8a8a86", 1)
    parts.blocktext(d, p.x + 1, (p.top + p.bottom) / 2, tostring(i), parts.TEXT)
  end
  if pic == 0 then
    parts.damaged(d, 2, 2, W - 4, H - 4)
  end
end

return blocks
