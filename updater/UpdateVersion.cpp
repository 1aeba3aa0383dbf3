/*
 * Compares dotted versions as digit texts instead of integers: Parts brings both sides to one
 * form, and Compare walks them from the left until a part differs.
 */
#include "updater/UpdateVersion.h"

namespace UpdateVersion {

std::vector<std::string> Parts(std::string_view version)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t dot = version.find('.', start);
        std::string_view part =
            version.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        std::string digits;
        for (char c : part) {
            if (c < '0' || c > '9')
                break;
            // Dropping leading zeros lets length stand for size in Compare; "0" becomes "".
            if (digits.empty() && c == '0')
                continue;
            digits += c;
        }
        parts.push_back(std::move(digits));
        if (dot == std::string_view::npos)
            break;
        start = dot + 1;
    }
    // Makes "1.0" and "1" the same list; inner zeros stay.
    while (!parts.empty() && parts.back().empty())
        parts.pop_back();
    return parts;
}

int Compare(std::string_view a, std::string_view b)
{
    std::vector<std::string> pa = Parts(a), pb = Parts(b);
    std::size_t n = pa.size() > pb.size() ? pa.size() : pb.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::string& x = i < pa.size() ? pa[i] : std::string();
        const std::string& y = i < pb.size() ? pb[i] : std::string();
        // Without leading zeros the longer number is the larger: "10" beats "9", though it sorts
        // first as text.
        if (x.size() != y.size())
            return x.size() < y.size() ? -1 : 1;
        if (int c = x.compare(y); c != 0)
            return c < 0 ? -1 : 1;
    }
    return 0;
}

std::string HeaderVersion(std::string_view headerLine)
{
    std::size_t open = headerLine.find('[');
    if (open == std::string_view::npos)
        return {};
    std::string_view rest = headerLine.substr(open + 1);
    // Without a "]" find gives npos, and substr then takes the whole rest.
    return std::string(rest.substr(0, rest.find(']')));
}

} // namespace UpdateVersion
