#pragma once
// The text source of a practice example: what to place from which library, the wires, and the
// operation the example is meant for (read by the example tests, ignored by the builder).
//
//   title "<text>"                     the drawing's description
//   origin <x> <y>                     added to every coordinate that follows
//   place <LIB> <ELEMENT> <x> <y> [name "<N>"] [@alias] [rating <A>] [set <n>] [power <W>]
//         [label [ks|iec] <dx> <dy>]...
//                                      a copy of the element of <LIB>KS.LIB / <LIB>IEC.LIB (or
//                                      PLC.LIB) with its cell's top-left corner at (x, y); the
//                                      name's label goes where the element dialog puts it, or
//                                      with its top-left corner (dx, dy) from the cell's (each
//                                      -90 to 90, one cell either way) in both drawings, or in
//                                      the KS or IEC one only (their symbols differ in where
//                                      they leave room for a name)
//   wire <x1> <y1> <x2> <y2> [...]     a wire through the points, one straight wire per leg
//   check ... end                      the operation: step <n>, press @a, release @a,
//                                      expect @a powered|state|tripped|turning <v>,
//                                      expect @a current|voltage <v> (the current and voltage
//                                      the engine works out for the element, see ExampleText.h),
//                                      blinks @a <steps> <n>; or only "start refused" for a
//                                      drawing the engine does not start without a PLC simulator
#include "ExampleText.h"

#include <string>
#include <vector>

// Where a place puts its name's label in one standard's drawing.
struct CExampleLabel {
    static constexpr int nMaxOffset = 90; // one cell either way

    bool placed = false; // false: where the element dialog puts it
    int dx = 0;          // the label's top-left corner from the cell's
    int dy = 0;
};

struct CExamplePlace {
    std::string library; // without the standard's ending
    std::string element;
    int x = 0;
    int y = 0;
    std::string name;
    std::string alias;
    int rating = -1;         // maximum current, -1 as in the library
    int set = -1;            // set value, -1 as in the library
    int power = -1;          // a load's power in watts, -1 as in the library
    CExampleLabel labels[2]; // 0 KS, 1 IEC
    int line = 0;
};

struct CExampleWire {
    std::vector<int> xy; // x1 y1 x2 y2 ...
    int line = 0;
};

struct CExampleSource {
    std::string title;
    std::vector<CExamplePlace> places;
    std::vector<CExampleWire> wires;
    std::vector<CExampleCheck> checks;
};

// The quantities a schematic example's check block reads: an element's powered flag, its state,
// whether it is tripped, whether a motor turns, and the current and voltage the engine works out.
extern const std::set<std::string> kSchematicCheckQuantities;

// False with "file:line: message" lines in errors when the text has a fault (the check block
// included).
bool ReadExampleSource(const std::string& path, CExampleSource& source, std::vector<std::string>& errors);

// The library file of a place in a standard (0 KS, 1 IEC).
std::string ExampleLibraryFile(const std::string& library, int standard);
