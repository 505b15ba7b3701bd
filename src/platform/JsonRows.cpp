#include "platform/JsonRows.h"

namespace tv::jsonrows {

void Where::Fail(const std::string& what) const {
    std::string msg(context);
    if (row >= 0) msg += " row " + std::to_string(row);
    if (!path.empty()) msg += " field \"" + path + "\"";
    throw JsonRowsError(msg + ": " + what);
}

double FloatForJson(float f) {
    if (!std::isfinite(f)) return static_cast<double>(f);
    char buf[32];
    for (int p = 6; p <= 9; ++p) {
        std::snprintf(buf, sizeof buf, "%.*g", p, static_cast<double>(f));
        if (std::strtof(buf, nullptr) == f) break;
    }
    return std::strtod(buf, nullptr);
}

}  // namespace tv::jsonrows
