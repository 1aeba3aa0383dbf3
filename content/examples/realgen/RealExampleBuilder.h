#pragma once
// Builds a real-wiring practice example from its text source through the wiring editor's own
// objects: each part made by the document's part factory as a palette drop makes it, wires built
// from segments as the connect tool builds them and pinned to the terminals under their ends as the
// editor's connect command pins them. A source whose drawing would not be a sound panel (a kind the
// palette does not offer, parts on top of each other or off the page, a wire end on a terminal the
// part does not have, a route that misses the terminal it names) is refused with the line at fault,
// so a broken source stops the build instead of shipping a drawing that does nothing.
//
// DescribeKinds prints where every terminal of the kinds lies, for the person writing a source.
#include "content/examples/gen/RealExampleSource.h"

#include <ostream>
#include <string>
#include <vector>

class CRealDoc;

class CRealExampleBuilder {
public:
    // The kind of a place: its id, or the palette item's text looked up; 0 when there is none.
    static int KindOf(const CRealExamplePlace& place);
    // Fills the fresh document; false with "path:line: message" lines in errors.
    static bool Build(const CRealExampleSource& source, const std::string& path, CRealDoc& doc,
                      std::vector<std::string>& errors);
    // For each kind: its size, and each device's category, type and terminals at angle 0.
    static void DescribeKinds(const std::vector<int>& kinds, std::ostream& out);
};
