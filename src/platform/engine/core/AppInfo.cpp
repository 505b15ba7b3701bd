/*
 * Returns the build's version string from a static made on first call.
 */
#include "platform/engine/core/AppInfo.h"

namespace tv {

const std::string& AppVersion() {
    static const std::string v = TV_APP_VERSION;
    return v;
}

}  // namespace tv
