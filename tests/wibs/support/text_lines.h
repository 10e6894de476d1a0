// A text cut into its CR LF lines, for comparing views line by line.
#pragma once

#include <string>
#include <vector>

namespace wibtest {

// The lines without their CR LF; a last line without one is marked "<no CR LF>".
inline std::vector<std::string> crlfLines(const std::string& text) {
    std::vector<std::string> lines;
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find("\r\n", at);
        if (end == std::string::npos) {
            lines.push_back(text.substr(at) + "<no CR LF>");
            break;
        }
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

}  // namespace wibtest
