-- Nothing passes through: sources (the engine drives their terminals from the phase table),
-- meters that only watch their terminals, sensors that feed their junctions, drawn shapes.
return NONE
