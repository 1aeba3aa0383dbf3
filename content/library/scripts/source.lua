-- Power sources: the engine drives their terminals from the phase table, so no signal passes
-- through a source; a source reached by another phase is a short circuit.
return NONE
