// The desktop's stand-in for the phone's notification shade: a notification that falls due
// while the app runs slides in as a banner over whatever scene is shown, for a few seconds
// or until tapped.
#pragma once

namespace rubo {

inline constexpr float kSystemBannerSeconds = 6.0f;

// Registers the banner with the engine (once per process; front ends call it at start).
void InstallSystemBanner();

}  // namespace rubo
