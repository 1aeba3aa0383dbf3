-- Power relay 4a1b: three power contacts 1-2, 3-4, 5-6, the a contact 13-14, the b contact
-- 21-22 and the coil A1-A2, line side at the top; the test area pulls it in by hand.
-- Pictures: 00 damaged, 01 released, 02 pulled in.
local R = require("relays")

return function(d, pic, row)
  local top = {"1", "3", "5", "13", "21", "A1"}
  local bottom = {"2", "4", "6", "14", "22", "A2"}
  local xs = {15, 35, 55, 75, 100, 120}
  local terms = {}
  for i, x in ipairs(xs) do
    terms[#terms + 1] = {x, 15, top[i], x, 29}
    terms[#terms + 1] = {x, 150, bottom[i], x, 136}
  end
  R.contactor(d, {
    x = 1, y = 1, w = row.W - 2, h = row.H - 2, topStrip = 34, bottomStrip = 35,
    test = R.hotspot(row, 1, {x = 55, y = 70, w = 22, h = 16}),
    terms = terms, pulled = pic == 2, plateAt = {x = 88, y = 64, w = 36, h = 28},
    plate = "PR",
  })
  local t = R.hotspot(row, 1, {x = 55, y = 70, w = 22, h = 16})
  R.label(d, t.x + t.w / 2, t.y + t.h + 9, "TEST", 7, "#404040")
  -- The contact arrangement: three power poles, an a and a b contact.
  R.label(d, 66, 50, "3P+1a1b", 7, "#404040")
  if pic == 0 then
    R.damaged(d, 1, 1, row.W - 2, row.H - 2)
  end
end
