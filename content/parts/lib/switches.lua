-- Drawing helpers shared by the pictures of the hand-operated switches, the sensors and the timed,
-- counting and level relays: plastic bodies, chrome collars, push-button heads, levers, LEDs,
-- relay sockets, dials, displays and the scorch marks of a damaged part.
--
-- Every helper draws onto the picture object d of a kind script in picture pixels. Pure white is
-- the transparent colour of the pictures, so nothing here paints #ffffff: "white" parts use BODYWHITE.
local S = {}

S.BODYWHITE = "#f6f6f0"
S.BLACK = "#1e1e1e"
S.DARK = "#3a3a3a"
S.GREY = "#8c8c8c"
S.LIGHTGREY = "#c4c4c0"
S.CHROME = "#b8bcc0"
S.CHROMEHI = "#e8ecee"
S.CHROMELO = "#70767c"
S.BRASS = "#c8a040"
S.GREEN = "#1c9a3c"
S.RED = "#d42020"
S.YELLOW = "#f0c800"
S.ORANGE = "#f08000"
S.BLUE = "#1e5ed0"
S.BEIGE = "#e4ddc8"
S.TEXT = "#202020"

local function hexToRgb(c)
  return tonumber(c:sub(2, 3), 16), tonumber(c:sub(4, 5), 16), tonumber(c:sub(6, 7), 16)
end

local function rgbToHex(r, g, b)
  local function clamp(v)
    v = math.floor(v + 0.5)
    if v < 0 then
      return 0
    end
    if v > 255 then
      return 255
    end
    return v
  end
  local s = string.format("#%02x%02x%02x", clamp(r), clamp(g), clamp(b))
  -- Pure white would turn transparent.
  if s == "#ffffff" then
    return "#fefefe"
  end
  return s
end

-- The colour between a and b: t = 0 gives a, 1 gives b.
function S.mix(a, b, t)
  local r1, g1, b1 = hexToRgb(a)
  local r2, g2, b2 = hexToRgb(b)
  return rgbToHex(r1 + (r2 - r1) * t, g1 + (g2 - g1) * t, b1 + (b2 - b1) * t)
end

-- Lighter (f > 0, towards white) or darker (f < 0, towards black).
function S.shade(c, f)
  if f >= 0 then
    return S.mix(c, "#fefefe", f)
  end
  return S.mix(c, "#000000", -f)
end

-- Points (a flat list x1, y1, x2, y2, ...) turned by deg degrees (clockwise on screen) about (cx, cy).
function S.turn(cx, cy, deg, pts)
  local a = math.rad(deg)
  local c, s = math.cos(a), math.sin(a)
  local out = {}
  for i = 1, #pts, 2 do
    local x, y = pts[i] - cx, pts[i + 1] - cy
    out[#out + 1] = cx + x * c - y * s
    out[#out + 1] = cy + x * s + y * c
  end
  return out
end

-- The point at distance r from (cx, cy) in direction deg (0 = up, clockwise).
function S.polar(cx, cy, r, deg)
  local a = math.rad(deg)
  return cx + r * math.sin(a), cy - r * math.cos(a)
end

-- A moulded body: rounded box with a light upper-left edge and a dark lower-right edge.
function S.body(d, x, y, w, h, colour, radius)
  radius = radius or 3
  d:roundrect(x, y, w, h, radius, colour, S.shade(colour, -0.45), 1)
  d:line(x + radius, y + 1, x + w - radius - 1, y + 1, S.shade(colour, 0.35), 1)
  d:line(x + 1, y + radius, x + 1, y + h - radius - 1, S.shade(colour, 0.25), 1)
  d:line(x + radius, y + h - 2, x + w - radius - 1, y + h - 2, S.shade(colour, -0.25), 1)
  d:line(x + w - 2, y + radius, x + w - 2, y + h - radius - 1, S.shade(colour, -0.2), 1)
end

-- An upright cylinder seen a little from above: side band shaded left to right, top face ellipse.
function S.cylinder(d, cx, top, w, h, colour, topColour)
  local rx = w / 2
  local ry = math.max(2, math.floor(w / 8))
  local x = cx - rx
  d:ellipse(cx, top + h, rx, ry, S.shade(colour, -0.35))
  d:rect(x, top, w, h, colour)
  -- Shading stripes: highlight left of centre, shadow at the right edge.
  d:rect(x, top, math.max(1, w * 0.12), h, S.shade(colour, -0.15))
  d:rect(x + w * 0.22, top, math.max(1, w * 0.14), h, S.shade(colour, 0.35))
  d:rect(x + w * 0.78, top, math.max(1, w * 0.22), h, S.shade(colour, -0.3))
  d:ellipse(cx, top, rx, ry, topColour or S.shade(colour, 0.15), S.shade(colour, -0.3), 1)
end

-- A hexagon nut or threaded ring seen from the side.
function S.nut(d, cx, y, w, h)
  local x = cx - w / 2
  d:rect(x, y, w, h, S.CHROME, S.CHROMELO, 1)
  d:rect(x + 1, y + 1, w * 0.25, h - 2, S.CHROMEHI)
  d:line(x + w * 0.3, y + 1, x + w * 0.3, y + h - 2, S.CHROMELO, 1)
  d:line(x + w * 0.7, y + 1, x + w * 0.7, y + h - 2, S.CHROMELO, 1)
  d:rect(x + w * 0.72, y + 1, w * 0.27, h - 2, S.shade(S.CHROME, -0.2))
end

-- A metal plate under a terminal screw (the generator draws the screw on top).
function S.plate(d, x, y, size)
  size = size or 15
  local h = math.floor(size / 2)
  d:rect(x - h, y - h, size, size, "#d8d4c8", "#6c6a62", 1)
end

-- A small text label.
function S.label(d, x, y, w, h, str, size, colour, bold)
  d:text(x, y, w, h, str, size or 8, colour or S.TEXT, "c", bold)
end

-- An indicator LED: a glowing lens with a halo when on, a dull dark lens when off.
function S.led(d, cx, cy, r, colour, on)
  if on then
    d:ellipse(cx, cy, r + 3, r + 3, S.mix(colour, "#fefefe", 0.55))
    d:ellipse(cx, cy, r, r, colour, S.shade(colour, -0.35), 1)
    d:ellipse(cx - r * 0.35, cy - r * 0.35, math.max(1, r * 0.35), math.max(1, r * 0.35), S.mix(colour, "#fefefe", 0.8))
  else
    d:ellipse(cx, cy, r, r, S.mix(S.shade(colour, -0.55), "#505050", 0.5), "#202020", 1)
    d:ellipse(cx - r * 0.35, cy - r * 0.35, math.max(1, r * 0.3), math.max(1, r * 0.3), "#8a8a8a")
  end
end

-- A dashed straight line.
function S.dashed(d, x1, y1, x2, y2, colour, width, dash)
  dash = dash or 4
  local len = math.sqrt((x2 - x1) ^ 2 + (y2 - y1) ^ 2)
  if len < 1 then
    return
  end
  local n = math.floor(len / dash)
  for i = 0, n - 1, 2 do
    local t1, t2 = i / n, math.min(1, (i + 1) / n)
    d:line(x1 + (x2 - x1) * t1, y1 + (y2 - y1) * t1, x1 + (x2 - x1) * t2, y1 + (y2 - y1) * t2, colour, width)
  end
end

function S.dashedRect(d, x, y, w, h, colour)
  S.dashed(d, x, y, x + w, y, colour, 1)
  S.dashed(d, x + w, y, x + w, y + h, colour, 1)
  S.dashed(d, x + w, y + h, x, y + h, colour, 1)
  S.dashed(d, x, y + h, x, y, colour, 1)
end

-- A straight arrow from (x1, y1) to (x2, y2) with its head at the end.
function S.arrow(d, x1, y1, x2, y2, colour, width, head)
  width = width or 2
  head = head or 6
  local a = math.atan(y2 - y1, x2 - x1)
  local bx, by = x2 - head * math.cos(a), y2 - head * math.sin(a)
  d:line(x1, y1, bx, by, colour, width)
  local px, py = -math.sin(a) * head * 0.6, math.cos(a) * head * 0.6
  d:poly({x2, y2, bx + px, by + py, bx - px, by - py}, colour)
end

-- A curved arrow on the circle (cx, cy, r) from compass angle a1 to a2 (0 = up, clockwise).
function S.arcArrow(d, cx, cy, r, a1, a2, colour, width)
  width = width or 2
  local pts = {}
  local steps = 12
  for i = 0, steps do
    local a = a1 + (a2 - a1) * i / steps
    local x, y = S.polar(cx, cy, r, a)
    pts[#pts + 1] = x
    pts[#pts + 1] = y
  end
  d:polyline(pts, colour, width)
  local ex, ey = S.polar(cx, cy, r, a2)
  local dir = (a2 > a1) and 1 or -1
  -- Head along the tangent.
  local tx, ty = S.polar(0, 0, 1, a2 + 90 * dir)
  local nx, ny = S.polar(0, 0, 1, a2)
  local h = 6
  d:poly({ex + tx * h, ey + ty * h, ex + nx * h * 0.6, ey + ny * h * 0.6, ex - nx * h * 0.6, ey - ny * h * 0.6}, colour)
end

-- A lever or bat handle from the pivot (px, py) in direction deg (0 = up, clockwise), tapering
-- from w0 at the pivot to w1 at the tip, ending in a ball of radius ball.
function S.lever(d, px, py, deg, length, w0, w1, colour, ball)
  local tx, ty = S.polar(px, py, length, deg)
  local nx, ny = S.polar(0, 0, 1, deg + 90)
  local pts = {px + nx * w0 / 2, py + ny * w0 / 2, tx + nx * w1 / 2, ty + ny * w1 / 2,
               tx - nx * w1 / 2, ty - ny * w1 / 2,
        px - nx * w0 / 2, py - ny * w0 / 2}
  d:poly(pts, colour, S.shade(colour, -0.45), 1)
  -- A highlight along one side.
  d:line(px + nx * w0 * 0.2, py + ny * w0 * 0.2, tx + nx * w1 * 0.2, ty + ny * w1 * 0.2, S.shade(colour, 0.45), 1)
  if ball and ball > 0 then
    d:ellipse(tx, ty, ball, ball, colour, S.shade(colour, -0.45), 1)
    local shine = math.max(1, ball * 0.35)
    d:ellipse(tx - ball * 0.3, ty - ball * 0.3, shine, shine, S.shade(colour, 0.55))
  end
  return tx, ty
end

-- A contact block of a panel switch: a dark moulded unit with a coloured function tag
-- ("NC" red for a break contact, "NO" green for a make contact, as the blocks are marked).
function S.contactBlock(d, x, y, w, h, tag)
  S.body(d, x, y, w, h, "#4a4a4e", 2)
  if tag then
    local tc = (tag == "NC") and S.RED or ((tag == "NO") and S.GREEN or "#707070")
    local tw = 24
    d:rect(x + (w - tw) / 2, y + h / 2 - 7, tw, 14, tc)
    require("parts").blocktext(d, x + w / 2, y + h / 2, tag, "#f4f4f4")
  end
end

-- The head of a panel push button seen a little from above: the black bezel ring and the
-- coloured cap standing out of it. press is how far the cap is pushed in (pixels).
-- opts: colour, lit (a glowing lens), mushroom (a wide domed head).
function S.pushHead(d, cx, bezelTop, w, capH, press, opts)
  opts = opts or {}
  local colour = opts.colour or S.GREEN
  local bezelW, bezelH = w, 8
  -- Bezel ring.
  S.cylinder(d, cx, bezelTop, bezelW, bezelH, "#2a2a2a", "#4a4a4a")
  local capW = opts.mushroom and w or math.floor(w * 0.72)
  local capTop = bezelTop - capH + press
  if opts.mushroom then
    -- Stem under the dome, then the dome.
    S.cylinder(d, cx, capTop + capH * 0.5, math.floor(w * 0.4), math.max(1, capH * 0.5 - 1), S.shade(colour, -0.3))
    local domeH = math.floor(capH * 0.62)
    d:ellipse(cx, capTop + domeH, capW / 2, math.max(3, domeH * 0.45), S.shade(colour, -0.35))
    d:rect(cx - capW / 2, capTop + domeH * 0.55, capW, domeH * 0.45, S.shade(colour, -0.15))
    d:ellipse(cx, capTop + domeH * 0.55, capW / 2, domeH * 0.55, colour, S.shade(colour, -0.4), 1)
    d:ellipse(cx - capW * 0.18, capTop + domeH * 0.35, capW * 0.16, domeH * 0.18, S.shade(colour, 0.5))
    return capTop
  end
  local body = colour
  local top = S.shade(colour, 0.2)
  if opts.lit then
    body = S.shade(colour, 0.25)
    top = S.mix(colour, "#fff4c0", 0.6)
    -- Glow around the lens.
    d:ellipse(cx, capTop + capH / 2, capW / 2 + 6, capH / 2 + 6, S.mix(colour, "#fefefe", 0.7))
  elseif opts.lens then
    body = S.shade(colour, -0.35)
    top = S.shade(colour, -0.2)
  end
  S.cylinder(d, cx, capTop, capW, capH, body, top)
  if opts.lit then
    d:ellipse(cx, capTop, capW / 2 - 3, math.max(1, capW / 8 - 1), "#fff8e0")
  end
  return capTop
end

-- Scorch marks and a red cross over the rectangle: the part burnt out and must be reset. The same
-- mark as every other part picture, so a learner reads a burnt part the same way everywhere.
function S.damaged(d, x, y, w, h)
  require("parts").damaged(d, x, y, w, h)
end

-- An 8-pin (or 11-pin, 12-pin) relay socket seen from the front, filling the picture: black base
-- with terminal rows at the top and bottom (y of each row) and a plate under every screw.
function S.socket(d, x, y, w, h, terminals)
  S.body(d, x, y, w, h, "#2c2c2e", 4)
  -- The terminal rows are slightly raised strips.
  for _, t in ipairs(terminals) do
    S.plate(d, t[1], t[2], 15)
  end
end

-- A relay or timer housing plugged into its socket: a light plastic front with a top bevel.
function S.housing(d, x, y, w, h, colour)
  colour = colour or "#dcdad2"
  d:rect(x + 2, y + 2, w, h, "#1a1a1a")
  S.body(d, x, y, w, h, colour, 5)
end

-- A set-value dial with scale marks 0 to 10 and a pointer at value v (0 to 10).
function S.dial(d, cx, cy, r, v, opts)
  opts = opts or {}
  d:ellipse(cx, cy, r + 2, r + 2, "#505050")
  d:ellipse(cx, cy, r, r, S.BODYWHITE, "#707070", 1)
  for i = 0, 10 do
    local a = -135 + i * 27
    local x1, y1 = S.polar(cx, cy, r - 1, a)
    local x2, y2 = S.polar(cx, cy, r - ((i % 5 == 0) and 5 or 3), a)
    d:line(x1, y1, x2, y2, "#303030", 1)
  end
  if opts.progress and opts.progress > 0 then
    -- The elapsed part of the set time, as the timer's running ring.
    local span = 270 * opts.progress
    d:arc(cx, cy, r - 6, r - 6, 225 - span, span, opts.progressColour or S.ORANGE, 3)
  end
  -- The knob with its pointer.
  local kr = math.floor(r * 0.42)
  d:ellipse(cx, cy, kr, kr, "#3c3c3c", "#1a1a1a", 1)
  local a = -135 + v * 27
  local px, py = S.polar(cx, cy, r - 4, a)
  d:line(cx, cy, px, py, "#d01010", 2)
  d:ellipse(cx, cy, 2, 2, "#909090")
end

-- A seven-segment style display window: dark glass, coloured digits (lit) or faint ones (dark).
function S.display(d, x, y, w, h, str, colour, lit, size)
  d:rect(x, y, w, h, "#141414", "#606060", 1)
  if str and #str > 0 then
    d:text(x + 1, y, w - 2, h, str, size or (h - 4), lit and colour or S.mix(colour, "#141414", 0.78), "c", true)
  end
end

-- A round mounting hole or screw head in a body.
function S.hole(d, cx, cy, r)
  d:ellipse(cx, cy, r, r, "#5a5a5a", "#2a2a2a", 1)
  d:line(cx - r + 2, cy, cx + r - 2, cy, "#2a2a2a", 1)
end

-- Where hotspot id sits in the row (the first one with that id); the fallback rectangle
-- {x, y, w, h} when the row has none (a preview without the kind's row).
function S.hotspot(row, id, fallback)
  for _, h in ipairs(row.hotspots or {}) do
    if h.id == id then
      return h
    end
  end
  if fallback then
    return {id = id, x = fallback[1], y = fallback[2], w = fallback[3], h = fallback[4]}
  end
  error(row.stem .. ": no hotspot " .. tostring(id))
end

-- The part of a panel switch behind the panel, seen from the side: the threaded collar with its
-- ring nut at collarY, the latch adaptor and one contact block per terminal row. rows: a list of
-- {y = screw row, tag = "NC" / "NO" / nil, left = x, right = x}; the blocks span the screws.
function S.panelSwitchBody(d, cx, collarY, collarW, rows)
  S.nut(d, cx, collarY, collarW, 8)
  local firstTop = rows[1].y - 12
  local adW = math.floor(collarW * 0.9)
  S.body(d, cx - adW / 2, collarY + 8, adW, firstTop - collarY - 8, "#3c3c40", 2)
  -- Latch clips of the adaptor.
  d:rect(cx - adW / 2 + 3, firstTop - 6, 6, 5, "#d8d8d0")
  d:rect(cx + adW / 2 - 9, firstTop - 6, 6, 5, "#d8d8d0")
  for i, r in ipairs(rows) do
    local left, right = r.left - 9, r.right + 9
    S.contactBlock(d, left, r.y - 12, right - left, 24, r.tag)
    -- Wire entries of the screws.
    d:rect(r.left - 6, r.y + 7, 12, 4, "#202020")
    d:rect(r.right - 6, r.y + 7, 12, 4, "#202020")
  end
end

-- The panel push button with its NC and NO contact blocks under the collar, the cap pushed in by
-- press. Returns the cap's centre x and top.
function S.panelPushButton(d, row, press, colour)
  local cx = row.W / 2
  S.panelSwitchBody(d, cx, 27, 52, {
    {y = 90, tag = "NC", left = 10, right = 60},
    {y = 125, tag = "NO", left = 10, right = 60},
  })
  return cx, S.pushHead(d, cx, 20, 66, 13, press, {colour = colour})
end

-- The marks over a panel push button: the push arrow while pushed, the burn mark when burnt.
function S.panelPushMarks(d, row, cx, pushed, burnt)
  if pushed then
    S.arrow(d, cx - 20, 0, cx - 20, 9, "#303030", 2, 4)
  end
  if burnt then
    S.damaged(d, 2, 2, row.W - 4, row.H - 4)
  end
end

-- A miniature toggle switch seen from the side: the threaded bushing with its nut on top of a
-- black case, a chrome bat lever leaning deg degrees from upright (negative: left), and the
-- solder-lug terminal strip at the bottom.
function S.toggleSwitch(d, cx, pivotY, caseX, caseW, caseBottom, deg, leverLen)
  -- Case and base plate.
  S.body(d, caseX, pivotY + 14, caseW, caseBottom - pivotY - 14, "#262626", 2)
  d:rect(caseX + 4, pivotY + 20, caseW - 8, 3, "#505050")
  -- Bushing and nut.
  d:rect(cx - 8, pivotY, 16, 8, S.CHROME, S.CHROMELO, 1)
  for i = 0, 3 do
    d:line(cx - 7, pivotY + 2 + i * 2, cx + 7, pivotY + 1 + i * 2, S.CHROMELO, 1)
  end
  S.nut(d, cx, pivotY + 8, 26, 6)
  -- The lever pivots inside the bushing.
  S.lever(d, cx, pivotY + 4, deg, leverLen, 7, 5, S.CHROME, 4)
end

-- A rotary handle (pistol-grip shape) on a round boss at (cx, cy), pointing deg degrees from
-- upright: a broad black grip with a white pointer line towards the selected mark.
function S.rotaryHandle(d, cx, cy, deg, len, width, colour)
  colour = colour or "#262626"
  d:ellipse(cx, cy, width * 0.9, width * 0.9, "#1a1a1a", "#000000", 1)
  local tail = math.floor(len * 0.35)
  local pts = {cx - width / 2, cy + tail, cx - width * 0.38, cy - len + width * 0.3, cx, cy - len, cx + width * 0.38,
        cy - len + width * 0.3, cx + width / 2, cy + tail}
  pts = S.turn(cx, cy, deg, pts)
  d:poly(pts, colour, "#000000", 1)
  local hx1, hy1 = S.polar(cx, cy, len * 0.2, deg)
  local hx2, hy2 = S.polar(cx, cy, len - 6, deg)
  d:line(hx1, hy1, hx2, hy2, "#f4f4f4", 2)
  d:ellipse(cx, cy, width * 0.3, width * 0.3, "#4a4a4a", "#101010", 1)
end

-- A measuring cam switch (ammeter or voltmeter selector) filling the picture: terminal strips at
-- both sides, a black front plate with one mark per position at its hotspot and the rotary handle
-- turned to the mark of the selected position. marks: {{id, text, fallback rectangle}...}; pic
-- selects the mark of that hotspot id.
function S.measuringCamSwitch(d, pic, row, marks, title)
  -- Burnt out (0), the handle stays at "OFF" under the burn mark over the switch body.
  local selected = (pic == 0) and 1 or pic
  local W, H = row.W, row.H
  -- Terminal strips.
  S.body(d, 6, 2, 28, H - 4, "#d6d2c4", 3)
  S.body(d, W - 34, 2, 28, H - 4, "#d6d2c4", 3)
  for _, t in ipairs(row.terminals) do
    S.plate(d, t[1], t[2], 15)
  end
  S.body(d, 36, 2, W - 72, H - 4, "#2e3034", 5)
  local cx, cy = 94, 74
  local deg = nil
  for _, m in ipairs(marks) do
    local h = S.hotspot(row, m[1], m[3])
    local mx, my = h.x + h.w / 2, h.y + h.h / 2
    local active = (m[1] == selected)
    require("parts").blocktext(d, h.x + h.w / 2, h.y + h.h / 2, m[2], active and S.YELLOW or "#c8c8c8")
    local a = math.deg(math.atan(mx - cx, cy - my))
    local x1, y1 = S.polar(cx, cy, 30, a)
    local x2, y2 = S.polar(cx, cy, 36, a)
    d:line(x1, y1, x2, y2, active and S.YELLOW or "#a0a0a0", 2)
    if active then
      deg = a
    end
  end
  d:ellipse(cx, cy, 24, 24, "#45474c", "#1a1a1a", 1)
  S.rotaryHandle(d, cx, cy, deg or 0, 30, 14)
  d:text(cx - 20, H - 22, 40, 14, title, 11, "#e0e0e0", "c", true)
  if pic == 0 then
    S.damaged(d, 36, 2, W - 72, H - 4)
  end
end

-- A basic micro switch with a hinge lever: black body (x, y, w, h) with two mounting holes and the
-- red plunger, the spring-steel lever hinged at the body's upper left reaching to tipX, raised at
-- rest and lying on the plunger when actuated; roller (radius) at its tip when roller > 0.
-- Terminal lugs COM, NO, NC under the screws of row.terminals.
function S.microSwitch(d, row, x, y, w, h, tipX, actuated, roller)
  S.body(d, x, y, w, h, "#262626", 3)
  S.hole(d, x + w * 0.3, y + h * 0.45, 4)
  S.hole(d, x + w * 0.7, y + h * 0.45, 4)
  local names = {"COM", "NO", "NC"}
  for i, t in ipairs(row.terminals) do
    d:rect(t[1] - 7, t[2] - 7, 14, y + h - t[2] + 8, "#c8b070", "#6a5a20", 1)
    local name = names[i] or ""
    require("parts").blocktext(d, math.max(x + 2 + require("parts").blockwidth(name) / 2, t[1]), t[2] - 15, name, "#e8e8e8")
  end
  -- Plunger.
  local plx = x + w * 0.55
  d:rect(plx - 5, y - (actuated and 2 or 6), 10, actuated and 3 or 7, S.RED, "#7a1010", 1)
  -- Lever: hinge at the upper left, tip raised at rest.
  local hx, hy = x + 6, y - 2
  local tipY = actuated and (y - 6) or (y - 18)
  d:poly({hx, hy - 1, tipX, tipY - 1, tipX, tipY + 3, hx, hy + 3}, S.CHROME, S.CHROMELO, 1)
  d:rect(hx - 4, hy - 3, 8, 8, S.CHROMELO)
  if roller and roller > 0 then
    d:ellipse(tipX, tipY - roller + 1, roller, roller, "#d8d8d0", "#505050", 1)
    d:ellipse(tipX, tipY - roller + 1, 2, 2, "#505050")
  end
end

-- The whole picture of a micro switch: 02 lever pressed down onto the plunger with the push arrow
-- (at arrow.x from arrow.top down to arrow.bottom) over it, 01 at rest, 00 burnt out (the burn mark
-- over burn {x, y, w, h}). body {x, y, w, h}, tipX and roller as for S.microSwitch.
function S.microSwitchPicture(d, pic, row, o)
  local b = o.body
  S.microSwitch(d, row, b[1], b[2], b[3], b[4], o.tipX, pic == 2, o.roller)
  if pic == 2 then
    S.arrow(d, o.arrow.x, o.arrow.top, o.arrow.x, o.arrow.bottom, "#303030", 2, 5)
  end
  if pic == 0 then
    S.damaged(d, o.burn[1], o.burn[2], o.burn[3], o.burn[4])
  end
end

-- A cover knife switch seen from the front: porcelain base, line terminals at topY, a black upper
-- cover over the jaws, a lower cover with one window per pole showing its fuse link, load
-- terminals at bottomY, the pole count (poleMark) on the upper cover. Closed: the copper blades
-- stand up out of the upper cover into the handle bar at the handle hotspot. Open: the blades hang
-- down and the handle lies in the lower hotspot, where a click closes the switch, with an arrow
-- pointing up from it (not when burnt).
-- blown[i] marks the fuse of pole i as blown (broken, sooted, red tag).
function S.coverKnifeSwitch(d, row, poles, topY, bottomY, handle, lower, closed, blown, poleMark, burnt)
  local W, H = row.W, row.H
  local left, right = 3, W - 3
  S.body(d, left, topY - 20, right - left, H - topY + 18, "#eee9dc", 6)
  -- Jaw clips below the line terminals.
  for _, x in ipairs(poles) do
    d:rect(x - 6, topY + 8, 12, 6, S.BRASS, "#6a5010", 1)
  end
  -- Upper cover.
  local upTop, upBottom = topY + 12, lower.y - 8
  S.body(d, left + 4, upTop, right - left - 8, upBottom - upTop, "#242424", 6)
  require("parts").blocktext(d, W / 2, upTop + (upBottom - upTop) / 2, poleMark, "#d8d8d8", 3)
  -- Lower cover with the fuse windows.
  local loTop, loBottom = lower.y - 4, bottomY - 10
  S.body(d, left + 4, loTop, right - left - 8, loBottom - loTop, "#242424", 6)
  local wy, wh = loTop + 8, loBottom - loTop - 16
  for i, x in ipairs(poles) do
    local isBlown = blown and blown[i]
    d:rect(x - 8, wy, 16, wh, isBlown and "#f0a890" or "#d8dcd8", "#101010", 1)
    if isBlown then
      -- Blown: the link is burnt through in the middle, soot around the gap.
      d:ellipse(x, wy + wh / 2, 7, 10, "#3a3028")
      d:rect(x - 3, wy + 2, 6, wh / 2 - 8, "#c08040")
      d:rect(x - 3, wy + wh / 2 + 6, 6, wh / 2 - 8, "#c08040")
      d:line(x - 7, wy + 2, x + 7, wy + wh - 2, S.RED, 2)
      d:line(x + 7, wy + 2, x - 7, wy + wh - 2, S.RED, 2)
    else
      d:rect(x - 3, wy + 2, 6, wh - 4, "#c08040")
      d:rect(x - 1, wy + wh / 2 - 4, 2, 8, "#e0e0d8")
    end
  end
  if closed then
    -- Blades up into the jaws, handle bar across their tops.
    for _, x in ipairs(poles) do
      d:rect(x - 3, handle.y + 18, 6, topY + 14 - handle.y - 18, "#c87838", "#6a3810", 1)
    end
    S.body(d, handle.x + 2, handle.y + 4, handle.w - 4, 20, "#1a1a1a", 8)
    d:line(handle.x + 10, handle.y + 8, handle.x + handle.w - 10, handle.y + 8, "#5a5a5a", 2)
  else
    -- Blades folded down over the lower cover, handle at the bottom; empty jaws at the top.
    for _, x in ipairs(poles) do
      d:rect(x - 3, lower.y - 12, 6, lower.h - 8, "#c87838", "#6a3810", 1)
    end
    S.body(d, lower.x + 2, lower.y + lower.h - 26, lower.w - 4, 22, "#1a1a1a", 8)
    d:line(lower.x + 10, lower.y + lower.h - 8, lower.x + lower.w - 10, lower.y + lower.h - 8, "#5a5a5a", 2)
    -- A burnt switch takes no click, so it shows no arrow.
    local ax = (poles[1] + poles[2]) / 2
    if not burnt then
      S.arrow(d, ax, lower.y + lower.h - 10, ax, lower.y - 14, S.YELLOW, 3, 9)
    end
  end
end

-- The wires of a three-wire sensor from its cable end (x, y) to the terminal screws: brown (+V),
-- blue (0 V) and black (output), labelled BN, BU, BK beside the screws.
function S.sensorWires(d, x, y, tBrown, tBlue, tBlack)
  local wires = {{tBrown, "#8a4a1a", "BN"}, {tBlue, "#1e50c0", "BU"}, {tBlack, "#1a1a1a", "BK"}}
  for i, w in ipairs(wires) do
    local t = w[1]
    local midX = t[1] - 22
    d:polyline({x, y + (i - 2) * 3, midX - 6, y + (i - 2) * 3, midX, t[2], t[1] - 4, t[2]}, w[2], 3)
    require("parts").blocktext(d, t[1] - 15, t[2] - 9, w[3], w[2])
  end
end

-- A plug-in relay unit: the black socket filling the picture with a plate under every terminal
-- screw, and the unit's housing (hx, hy, hw, hh) plugged in between the terminal rows.
function S.relayUnit(d, row, hx, hy, hw, hh, colour)
  S.socket(d, 1, 1, row.W - 2, row.H - 2, row.terminals)
  S.housing(d, hx, hy, hw, hh, colour)
end

-- A light window in which the part writes a live value (time, count, temperature) in red.
function S.valueWindow(d, x, y, w, h)
  d:rect(x, y, w, h, "#eef0e6", "#5a5a5a", 1)
  d:line(x + 1, y + 1, x + w - 2, y + 1, "#b8bab0", 1)
end

-- The face of an 8-pin timer: title, set dial, the output LED, the PW LED where the pictures can
-- tell whether the coil is supplied, and the value window.
-- opts: title, power (PW lit; nil draws no PW LED), up (output LED lit), progress (0 to 1, the
-- running ring), upLabel.
function S.timerFace(d, row, opts)
  S.relayUnit(d, row, 6, 32, 104, 80, "#d8d6ce")
  S.spareScrews(d, row, {20, 45, 70, 100}, {20, 125})
  S.pinNumbers(d, row, {20, 45, 70, 100}, 20, 125)
  d:rect(8, 34, 100, 13, "#2a4a7a")
  d:text(8, 34, 100, 13, opts.title, 10, "#f4f4f4", "c", true)
  S.dial(d, 34, 76, 24, 6, {progress = opts.progress})
  if opts.power ~= nil then
    S.led(d, 70, 56, 4, S.GREEN, opts.power)
    d:text(76, 49, 30, 14, "PW", 10, S.TEXT, "c", true)
  end
  S.led(d, 70, 72, 4, S.RED, opts.up)
  d:text(76, 65, 30, 14, opts.upLabel or "UP", 10, S.TEXT, "c", true)
  S.valueWindow(d, 74, 84, 34, 14)
end

-- The whole picture of an on-delay timer: PW lit from picture 2, the running ring half way in 3
-- and full with UP lit in 4, the burn mark in 0.
function S.onDelayTimer(d, pic, row)
  S.timerFace(d, row, {
    title = "ON DELAY",
    power = pic >= 2,
    up = pic == 4,
    progress = (pic == 3) and 0.5 or ((pic == 4) and 1 or 0),
  })
  if pic == 0 then
    S.damaged(d, 6, 32, 104, 80)
  end
end

-- The whole picture of an off-delay timer: UP lit in 4, the burn mark in 0. Picture 4 stands both
-- for a supplied coil and for the delay running after the supply went, so this face has no PW LED
-- that would have to be lit in one case and dark in the other.
function S.offDelayTimer(d, pic, row)
  S.timerFace(d, row, {title = "OFF DELAY", up = pic == 4})
  if pic == 0 then
    S.damaged(d, 6, 32, 104, 80)
  end
end

-- A push button filling the hotspot rectangle b with a triangle pointing up or down, its corners
-- m in from the button's edges (the upward apex one less from the top).
function S.triangleButton(d, b, up, fill, edge, glyph, m)
  d:rect(b.x + 1, b.y + 1, b.w - 2, b.h - 2, fill, edge, 1)
  if up then
    d:poly({b.x + b.w / 2, b.y + m - 1, b.x + b.w - m, b.y + b.h - m, b.x + m, b.y + b.h - m}, glyph)
  else
    d:poly({b.x + b.w / 2, b.y + b.h - m, b.x + b.w - m, b.y + m, b.x + m, b.y + m}, glyph)
  end
end

-- A terminal screw like the generator's, for socket positions that carry no terminal of the part.
function S.screw(d, x, y)
  d:ellipse(x + 0.5, y + 0.5, 5.5, 5.5, "#404040")
  d:ellipse(x + 0.5, y + 0.5, 4.5, 4.5, "#c8c8c4")
  d:rect(x - 3, y, 7, 1, "#383838")
  d:rect(x, y - 3, 1, 7, "#383838")
end

-- Plates and screws at every socket position (xs along each row of ys) that has no terminal.
function S.spareScrews(d, row, xs, ys)
  for _, y in ipairs(ys) do
    for _, x in ipairs(xs) do
      local used = false
      for _, t in ipairs(row.terminals) do
        if math.abs(t[1] - x) < 12 and math.abs(t[2] - y) < 12 then
          used = true
        end
      end
      if not used then
        S.plate(d, x, y, 15)
        S.screw(d, x, y)
      end
    end
  end
end

-- The pin numbers of an 8-pin socket beside its screws, as a relay's wiring diagram names them:
-- 6 5 4 3 along the top row (xs from the left, screws at topY), 7 8 1 2 along the bottom row. They
-- stand beside their screws, where a wire that comes in from above or below leaves them seen.
S.PINS8 = {top = {"6", "5", "4", "3"}, bottom = {"7", "8", "1", "2"}}

function S.pinNumbers(d, row, xs, topY, bottomY)
  for i, x in ipairs(xs) do
    -- Left of the screw: the widest gap of a socket row lies before its last screw.
    local nx = math.max(x - 12, 6)
    require("parts").blocktext(d, nx, topY, S.PINS8.top[i], "#f4f4f4")
    require("parts").blocktext(d, nx, bottomY, S.PINS8.bottom[i], "#f4f4f4")
  end
end

return S
