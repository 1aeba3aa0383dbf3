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
  white = { lit = "#fff6d0", core = "#fffdf0", dark = "#9a9a92" },
}

-- The screw the generator puts at every terminal; for pictures that call d:noscrews() and draw
-- their terminals themselves.
function parts.screw(d, x, y)
  d:ellipse(x + 0.5, y + 0.5, 5.5, 5.5, "#c8c8c4", "#404040", 1)
  d:ellipse(x, y - 1.5, 2.5, 2.5, "#e6e6e2")
  d:rect(x - 3, y, 7, 1, "#383838")
  d:rect(x, y - 3, 1, 7, "#383838")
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
    for i = 0, 7 do
      local a = math.rad(i * 45 + 22.5)
      d:line(cx + math.cos(a) * (r + 3), cy + math.sin(a) * (r + 3),
             cx + math.cos(a) * (r + 8), cy + math.sin(a) * (r + 8), c.lit, 2)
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

-- The marks of a burnt-out device: soot patches and a red cross over the area.
function parts.damaged(d, x, y, w, h)
  local cx, cy = x + w / 2, y + h / 2
  d:ellipse(cx, cy, w * 0.32, h * 0.28, "#3a2e26")
  d:ellipse(cx - w * 0.12, cy + h * 0.06, w * 0.16, h * 0.14, "#151210")
  d:ellipse(cx + w * 0.14, cy - h * 0.08, w * 0.12, h * 0.1, "#241c16")
  local lw = math.max(2, math.floor(math.min(w, h) / 16))
  d:line(x + 4, y + 4, x + w - 5, y + h - 5, "#e01010", lw)
  d:line(x + w - 5, y + 4, x + 4, y + h - 5, "#e01010", lw)
end

return parts
