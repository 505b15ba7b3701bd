#pragma once
// What the app knows of itself.
#include <string>

namespace tv {

// The app's version string ("0.1.0"), from the build.
const std::string& AppVersion();

}  // namespace tv
