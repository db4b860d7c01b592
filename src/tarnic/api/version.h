// The framework's name and version, reported to hosts as the SDK version of
// every class (the extended class records and moduleinfo.json).
#pragma once

namespace tarnic {

inline constexpr const char* kFrameworkName = "Tarnic";
inline constexpr const char* kFrameworkVersion = "1.0.0";
inline constexpr const char* kSDKVersionText = "Tarnic 1.0.0";

}  // namespace tarnic
