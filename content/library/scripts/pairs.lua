-- Terminal blocks and pass-through parts: terminals 0-1, 2-3, 4-5 ... are joined in pairs.
return terminal ~ 1
