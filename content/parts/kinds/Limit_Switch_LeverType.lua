-- Roller-lever limit switch: a die-cast body with its head, the lever arm with a rubber roller on
-- top, and a machine dog at each side; the break contact's screws (upper pair) are marked "NC", the
-- make contact's (lower pair) "NO". 01 at rest (lever upright, both dogs away), 02 actuated
-- from the left (the left dog pushes the lever over to the right), 03 actuated from the right,
-- 00 burnt out.
local S = require("switches")
local parts = require("parts")

local function dog(d, x, y, w, pushing, fromLeft)
  -- A striker block on its slide with a bevelled nose towards the roller.
  local colour = pushing and "#d09a20" or "#b8b4a8"
  d:rect(x, y + 28, w, 5, "#707070")
  if fromLeft then
    d:poly({x, y, x + w - 12, y, x + w, y + 14, x + w - 12, y + 28, x, y + 28}, colour, "#5a4a20", 1)
  else
    d:poly({x + w, y, x + 12, y, x, y + 14, x + 12, y + 28, x + w, y + 28}, colour, "#5a4a20", 1)
  end
end

return function(d, pic, row)
  local cx = 131
  -- Body with its cover screws and conduit entry.
  S.body(d, 84, 100, 94, 160, "#9aa4ae", 5)
  S.body(d, 90, 106, 82, 148, "#b4bec8", 4)
  for _, p in ipairs({{96, 112}, {166, 112}, {96, 248}, {166, 248}}) do
    S.hole(d, p[1], p[2], 3)
  end
  d:rect(118, 258, 26, 8, "#6a7076", "#3a3e42", 1)
  parts.blocktext(d, 131, 146, "LS", "#2a3440", 3)
  -- The contact marks between the screws of each contact (the first of each row's pair is the
  -- left screw: the break contact at 105 and 155, the make contact at 110 and 155).
  local b, a = row.terminals[1] or {105, 185}, row.terminals[3] or {110, 220}
  local bx2, ax2 = (row.terminals[2] or {155})[1], (row.terminals[4] or {155})[1]
  for _, c in ipairs({{b[1], bx2, b[2], "NC", S.RED}, {a[1], ax2, a[2], "NO", S.GREEN}}) do
    local mid = (c[1] + c[2]) / 2
    d:rect(mid - 13, c[3] - 7, 26, 14, c[5], "#202020", 1)
    parts.blocktext(d, mid, c[3], c[4], "#f4f4f4")
  end
  -- Head with the shaft.
  S.body(d, 104, 70, 54, 32, "#8a949e", 4)
  -- Lever and roller.
  local deg = 0
  if pic == 2 then
    deg = 28
  elseif pic == 3 then
    deg = -28
  end
  local px, py = cx, 86
  local rx, ry = S.lever(d, px, py, deg, 54, 8, 6, "#c0c4c8", 0)
  d:ellipse(rx, ry, 13, 13, "#1e1e1e", "#000000", 1)
  d:ellipse(rx, ry, 4, 4, S.CHROME, S.CHROMELO, 1)
  d:ellipse(px, py, 7, 7, S.CHROME, S.CHROMELO, 1)
  -- The machine dogs: at the edges at rest, one pushing the roller when actuated.
  local left, right = S.hotspot(row, 2, {0, 13, 83, 45}), S.hotspot(row, 3, {181, 13, 80, 45})
  if pic == 2 then
    dog(d, rx - 13 - 70, 18, 70, true, true)
    S.arrow(d, 8, 60, 40, 60, "#303030", 2, 7)
  else
    dog(d, left.x + 2, 18, 34, false, true)
  end
  if pic == 3 then
    dog(d, rx + 13, 18, 70, true, false)
    S.arrow(d, 252, 60, 220, 60, "#303030", 2, 7)
  else
    dog(d, right.x + right.w - 36, 18, 34, false, false)
  end
  if pic == 0 then
    S.damaged(d, 84, 20, 94, 240)
  end
end
