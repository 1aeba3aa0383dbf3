#pragma once
// The text source of a real-wiring practice example: which parts go where on the page, the
// coloured wires between their terminals and the route each wire takes, and the check block of the
// operation the example is meant for (replayed by the example tests, ignored by the builder).
//
//   title "<text>"                       the drawing's title
//   place <kind> <x> <y> [name "<N>"] [@alias] [rating <A>] [set <v>] [power <W>] [voltage <V>]
//         [ratedvoltage <V>] [namelabel <dx> <dy>] [currentlabel <dx> <dy>]
//         [voltagelabel <dx> <dy>]       a part of the kind (its id 1 to 79, or the part
//                                        palette's text of it in quotes) with its top-left corner
//                                        at (x, y); named N instead of the name it gives itself;
//                                        its maximum current, set value, power (of a load),
//                                        voltage (of a source) and maximum voltage as the property
//                                        dialog would set them; a source without a voltage drives
//                                        no current, so nothing trips by overload; its name,
//                                        current and voltage labels at (dx, dy) from its top-left
//                                        corner, as if the user had dragged them there, instead
//                                        of where a new part puts them
//   wire <colour> @a.<d>.<t> [<x> <y>]... @b.<d>.<t>
//                                        a wire from terminal t of device d of part @a through
//                                        the points to terminal t of device d of part @b; where
//                                        two points are not on one line the wire runs vertically
//                                        first, then horizontally
//   check ... end                        the operation (see ExampleText.h); expect reads the
//                                        part's state, lit, turning, pulled, tripped or powered,
//                                        and a counter's count, the number its window shows
//
// Colours: black, red, blue, yellow, green, white, brown, grey, orange.
#include "ExampleText.h"

#include <cstdint>
#include <string>
#include <vector>

// Where the source puts one of a part's labels: its offset from the part's top-left corner.
struct CRealExampleLabelAt {
    bool given = false;
    int dx = 0;
    int dy = 0;
};

struct CRealExamplePlace {
    int kind = 0;         // 0 until the catalogue text is looked up
    std::string kindText; // the palette text when the source gives one
    int x = 0;
    int y = 0;
    std::string name;
    std::string alias;
    int rating = -1;       // maximum current, -1 as the part makes it
    int set = -1;          // set value, -1 as the part makes it
    int power = -1;        // a load's power in watts, -1 as the part makes it
    int voltage = -1;      // a source's voltage, -1 as the part makes it
    int ratedVoltage = -1; // maximum voltage, -1 as the part makes it
    CRealExampleLabelAt nameLabel;
    CRealExampleLabelAt currentLabel;
    CRealExampleLabelAt voltageLabel;
    int line = 0;
};

struct CRealExampleEnd {
    std::string alias;
    int device = 0;
    int terminal = 0;
};

struct CRealExampleWire {
    std::uint32_t colour = 0; // 0x00BBGGRR
    CRealExampleEnd from;
    CRealExampleEnd to;
    std::vector<int> xy; // the route's points between the two terminals: x1 y1 x2 y2 ...
    int line = 0;
};

struct CRealExampleSource {
    std::string title;
    int titleLine = 0;
    std::vector<CRealExamplePlace> places;
    std::vector<CRealExampleWire> wires;
    std::vector<CExampleCheck> checks;
};

// What "expect" may read of a part. "current" and "voltage" are the readings of the part's current
// and voltage labels, in A and V, held against the value as ExampleText.h says: "expect @m current
// 5.79" holds only while the label shows "5.79A" (not "5.78A"), "current 0" only while it shows
// "0.00A".
extern const std::set<std::string> kRealCheckQuantities;

// False with "file:line: message" lines in errors when the text has a fault (the check block
// included). Kinds given by text are left for the builder to look up.
bool ReadRealExampleSource(const std::string& path, CRealExampleSource& source, std::vector<std::string>& errors);

// The colour of a colour word; false for a word that is none.
bool RealExampleColour(const std::string& word, std::uint32_t& colour);
