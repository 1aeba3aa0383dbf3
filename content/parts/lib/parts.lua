-- Shared drawing helpers of the part pictures: terminal screws and labels, DIN-rail device bodies,
-- relay socket bases, lamp lenses and the marks of a damaged device. Every helper draws through the
-- drawing object d the generator hands a picture script; colours are "#rrggbb".
local parts = {}

-- Pure white is transparent in a part picture, so white device bodies use this.
parts.WHITE = "#fafaf7"
parts.BLACK = "#1e1e1e"
parts.TEXT = "#202020"

-- Lens colours: lit (glowing), its bright core, and dark (off).
parts.LENS = {
  red = { lit = "#ff2a1a", core = "#ffd0b0", dark = "#7a1c16" },
  green = { lit = "#22e03a", core = "#d4ffd0", dark = "#1c5a24" },
  yellow = { lit = "#ffd400", core = "#fff8c0", dark = "#7a6a12" },
  orange = { lit = "#ff8a00", core = "#ffe2b8", dark = "#7a4a12" },
  blue = { lit = "#2a8cff", core = "#d0e6ff", dark = "#1a3a6a" },
  white = { lit = "#fff4c8", core = "#fffdf0", dark = "#9a9a92", ray = "#f0b020" },
}

-- The screw the generator puts at every terminal (r 5.5); for pictures that call d:noscrews() and
-- draw their terminals themselves, also smaller for densely packed terminals.
function parts.screw(d, x, y, r)
  r = r or 5.5
  local s = math.floor(r * 0.6 + 0.5)
  d:ellipse(x + 0.5, y + 0.5, r, r, "#c8c8c4", "#404040", 1)
  d:ellipse(x, y - r * 0.27, r * 0.45, r * 0.45, "#e6e6e2")
  d:rect(x - s, y, 2 * s + 1, 1, "#383838")
  d:rect(x, y - s, 1, 2 * s + 1, "#383838")
end

-- A curved arrow: an arc of the ellipse (cx, cy, rx, ry) from startDeg over spanDeg (degrees counter-
-- clockwise from three o'clock, as d:arc), with an arrowhead at its end.
function parts.arcarrow(d, cx, cy, rx, ry, startDeg, spanDeg, colour, width)
  d:arc(cx, cy, rx, ry, startDeg, spanDeg, colour, width)
  local a = math.rad(startDeg + spanDeg)
  local ex, ey = cx + rx * math.cos(a), cy - ry * math.sin(a)
  local sign = spanDeg >= 0 and 1 or -1
  local tx, ty = -rx * math.sin(a) * sign, -ry * math.cos(a) * sign
  local len = math.sqrt(tx * tx + ty * ty)
  tx, ty = tx / len, ty / len
  local size = 4 + width * 1.5
  d:poly({ ex + tx * size, ey + ty * size,
           ex - tx * size * 0.3 - ty * size * 0.8, ey - ty * size * 0.3 + tx * size * 0.8,
           ex - tx * size * 0.3 + ty * size * 0.8, ey - ty * size * 0.3 - tx * size * 0.8 }, colour)
end

-- A straight arrow from (x1, y1) to (x2, y2).
function parts.arrow(d, x1, y1, x2, y2, colour, width)
  local dx, dy = x2 - x1, y2 - y1
  local len = math.sqrt(dx * dx + dy * dy)
  dx, dy = dx / len, dy / len
  local size = 4 + width * 1.5
  d:line(x1, y1, x2 - dx * size * 0.5, y2 - dy * size * 0.5, colour, width)
  d:poly({ x2, y2, x2 - dx * size - dy * size * 0.7, y2 - dy * size + dx * size * 0.7,
           x2 - dx * size + dy * size * 0.7, y2 - dy * size - dx * size * 0.7 }, colour)
end

-- Sound waves: n arcs opening to the right (dir 1) or left (dir -1) of (x, y).
function parts.soundwaves(d, x, y, dir, colour, n)
  for i = 1, (n or 3) do
    local r = 5 + i * 6
    d:arc(x, y, r, r * 1.2, dir > 0 and -40 or 140, 80, colour, 2)
  end
end

-- A small terminal label (A1, 13, L1 ...), centred on x.
function parts.label(d, x, y, text, size, colour)
  size = size or 9
  d:text(x - 20, y - size, 40, 2 * size, text, size, colour or parts.TEXT, "c", true)
end

-- A DIN-rail device body: a light housing with the stepped front face in its middle and darker
-- terminal shoulders above and below. Returns the front face rectangle x, y, w, h.
function parts.dinbody(d, x, y, w, h, opts)
  opts = opts or {}
  local body = opts.body or "#e9e9e4"
  local edge = opts.edge or "#6a6a66"
  local shoulder = math.floor(h * (opts.shoulder or 0.22))
  d:roundrect(x, y, w, h, 3, body, edge, 1)
  d:rect(x + 1, y + shoulder, w - 2, 1, "#b4b4ae")
  d:rect(x + 1, y + h - shoulder - 1, w - 2, 1, "#b4b4ae")
  local fx, fy, fw, fh = x + 3, y + shoulder + 3, w - 6, h - 2 * shoulder - 6
  d:roundrect(fx, fy, fw, fh, 2, opts.face or "#f1f1ec", "#8e8e88", 1)
  return fx, fy, fw, fh
end

-- A relay or timer socket base (the black plug-in base with its terminal rows).
function parts.socketbase(d, x, y, w, h)
  d:roundrect(x, y, w, h, 3, "#2b2b2b", "#0e0e0e", 1)
  d:rect(x + 3, y + 3, w - 6, 2, "#454545")
  d:rect(x + 3, y + h - 5, w - 6, 2, "#454545")
end

-- A pilot lamp seen from the front: chromed bezel, coloured lens; lit lenses glow with a bright
-- core and a halo of rays so that "on" reads at a glance even in a small picture.
function parts.lamplens(d, cx, cy, r, colour, lit)
  local c = parts.LENS[colour] or parts.LENS.red
  if lit then
    local from, to = r + 3, r + 3 + math.max(3, r * 0.35)
    for i = 0, 7 do
      local a = math.rad(i * 45 + 22.5)
      d:line(cx + math.cos(a) * from, cy + math.sin(a) * from, cx + math.cos(a) * to, cy + math.sin(a) * to, c.ray or c.lit,
             r < 8 and 1 or 2)
    end
  end
  d:ellipse(cx, cy, r + 2, r + 2, "#b8b8b2", "#4a4a46", 1)
  if lit then
    d:ellipse(cx, cy, r - 1, r - 1, c.lit, "#3a3a36", 1)
    d:ellipse(cx - r * 0.2, cy - r * 0.2, r * 0.45, r * 0.45, c.core)
  else
    d:ellipse(cx, cy, r - 1, r - 1, c.dark, "#3a3a36", 1)
    d:ellipse(cx - r * 0.35, cy - r * 0.35, r * 0.18, r * 0.18, "#c8c8c0")
  end
end

-- The marks of a burnt-out device: a scorch patch with a brown rim and black soot, and a red cross
-- (dark-edged, so it also reads on red and dark bodies) over the area.
function parts.damaged(d, x, y, w, h)
  local cx, cy = x + w / 2, y + h / 2
  d:ellipse(cx, cy, w * 0.36, h * 0.32, "#b0601e")
  d:ellipse(cx, cy, w * 0.3, h * 0.26, "#5a3418")
  d:ellipse(cx - w * 0.1, cy + h * 0.05, w * 0.16, h * 0.13, "#141010")
  d:ellipse(cx + w * 0.13, cy - h * 0.08, w * 0.11, h * 0.1, "#201812")
  local lw = math.max(3, math.floor(math.min(w, h) / 14))
  d:line(x + 4, y + 4, x + w - 5, y + h - 5, "#500000", lw + 2)
  d:line(x + w - 5, y + 4, x + 4, y + h - 5, "#500000", lw + 2)
  d:line(x + 4, y + 4, x + w - 5, y + h - 5, "#ff1a1a", lw)
  d:line(x + w - 5, y + 4, x + 4, y + h - 5, "#ff1a1a", lw)
end

-- Terminal names and plate marks in a block face of 2-pixel cells: the wiring view shows a part at
-- 75 % by dropping every fourth pixel row and column, which breaks the strokes of a small drawn
-- font ("MC" reads "NC"), while a stroke or gap of two pixels always keeps one. Each glyph is its
-- rows, top first ("#" a cell drawn).
parts.GLYPHS = {
  ["0"] = { "###", "#.#", "#.#", "#.#", "###" }, ["1"] = { ".#.", "##.", ".#.", ".#.", "###" },
  ["2"] = { "###", "..#", "###", "#..", "###" }, ["3"] = { "###", "..#", ".##", "..#", "###" },
  ["4"] = { "#.#", "#.#", "###", "..#", "..#" }, ["5"] = { "###", "#..", "###", "..#", "###" },
  ["6"] = { "###", "#..", "###", "#.#", "###" }, ["7"] = { "###", "..#", "..#", ".#.", ".#." },
  ["8"] = { "###", "#.#", "###", "#.#", "###" }, ["9"] = { "###", "#.#", "###", "..#", "###" },
  A = { "###", "#.#", "###", "#.#", "#.#" }, B = { "##.", "#.#", "##.", "#.#", "##." },
  C = { "###", "#..", "#..", "#..", "###" }, D = { "##.", "#.#", "#.#", "#.#", "##." },
  E = { "###", "#..", "##.", "#..", "###" }, F = { "###", "#..", "##.", "#..", "#.." },
  G = { "###", "#..", "#.#", "#.#", "###" }, H = { "#.#", "#.#", "###", "#.#", "#.#" },
  I = { "###", ".#.", ".#.", ".#.", "###" }, K = { "#.#", "#.#", "##.", "#.#", "#.#" },
  L = { "#..", "#..", "#..", "#..", "###" }, M = { "#...#", "##.##", "#.#.#", "#...#", "#...#" },
  N = { "#..#", "##.#", "#.##", "#..#", "#..#" }, O = { "###", "#.#", "#.#", "#.#", "###" },
  P = { "###", "#.#", "###", "#..", "#.." }, R = { "##.", "#.#", "##.", "#.#", "#.#" },
  S = { ".##", "#..", ".#.", "..#", "##." }, T = { "###", ".#.", ".#.", ".#.", ".#." },
  U = { "#.#", "#.#", "#.#", "#.#", "###" }, V = { "#.#", "#.#", "#.#", "#.#", ".#." },
  W = { "#...#", "#...#", "#.#.#", "##.##", "#...#" }, X = { "#.#", "#.#", ".#.", "#.#", "#.#" },
  Y = { "#.#", "#.#", ".#.", ".#.", ".#." }, Z = { "###", "..#", ".#.", "#..", "###" },
  ["+"] = { "...", ".#.", "###", ".#.", "..." }, ["-"] = { "...", "...", "###", "...", "..." },
  ["/"] = { "..#", "..#", ".#.", "#..", "#.." }, ["."] = { ".", ".", ".", ".", "#" },
  [" "] = { "..", "..", "..", "..", ".." },
}

-- The width in pixels of text in the block face with cells of cell pixels (a cell between glyphs).
function parts.blockwidth(text, cell)
  cell = cell or 2
  local cells = 0
  for ch in text:gmatch(".") do
    local g = parts.GLYPHS[ch] or parts.GLYPHS[" "]
    cells = cells + #g[1] + 1
  end
  return math.max(0, cells - 1) * cell
end

-- Text in the block face centred on (cx, cy); lower-case letters are drawn as capitals.
function parts.blocktext(d, cx, cy, text, colour, cell)
  cell = cell or 2
  text = text:upper()
  local width = parts.blockwidth(text, cell)
  local x = math.floor(cx - width / 2 + 0.5)
  local y = math.floor(cy - 5 * cell / 2 + 0.5)
  local left, cells = x, 0
  for ch in text:gmatch(".") do
    local g = parts.GLYPHS[ch] or parts.GLYPHS[" "]
    for r, line in ipairs(g) do
      for c = 1, #line do
        if line:sub(c, c) == "#" then
          d:rect(x + (c - 1) * cell, y + (r - 1) * cell, cell, cell, colour)
          cells = cells + 1
        end
      end
    end
    x = x + (#g[1] + 1) * cell
  end
  -- Where the text is: after the screws the generator clears two pixels round it of anything that
  -- looks like its ink (a gap of one pixel closes at some positions on the page at 75 %), and a
  -- test reads every name there at every position.
  d:marktext(left, y, width, 5 * cell, text, colour, cells * cell * cell)
end

return parts
