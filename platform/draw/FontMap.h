#pragma once
// The drawings and dialogs name Windows fonts ("Arial", "굴림", "굴림체", ...). This is the one place
// where such a face name becomes fonts that exist here: a Korean face maps to the Nanum family
// from fonts-nanum, Latin faces to metric-compatible families where installed, and every list
// ends in the generic family of the same kind so that text is always drawn.
#include <QFont>

#include <string>
#include <vector>

// The families to try for a Windows face name, best first. A leading '@' (vertical writing, as in
// the saved toolbar font "@굴림") is ignored; an empty or unknown name gives the sans-serif list.
std::vector<std::string> MapFontFamilies(const std::string& faceName);

// A font for a Windows face name at a size in points, the unit the symbol texts are given in.
QFont MakeFont(const std::string& faceName, double pointSize, bool bold = false, bool italic = false,
               bool underline = false);
// The same at a height in pixels (device units), for texts sized in drawing units.
QFont MakePixelFont(const std::string& faceName, int pixelSize, bool bold = false, bool italic = false,
                    bool underline = false);
