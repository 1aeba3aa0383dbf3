#pragma once
// Turns a drawn part picture into the palette picture its GIF file holds. White (0xFFFFFF) is the
// part pictures' transparent colour, so it always gets a palette entry of its own, exactly white,
// and no other colour is ever mapped to it: a near-white body stays visible, and no edge turns
// into a see-through hole. A picture of at most 256 colours keeps them exactly; a richer one keeps
// its 255 most frequent non-white colours and maps every other to the nearest of those.
#include "content/parts/gen/GifWriter.h"

class QImage;

SGifPicture QuantisePartPicture(const QImage& image);
