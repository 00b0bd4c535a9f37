// The shell's compiled-in settings, all in one place. There is no configuration
// file. Every address points at this machine, so no build sends traffic elsewhere.
#pragma once

namespace shell::settings {

// Advertising unit ids of the banner and of the interstitials (placeholders in
// the service's id format; the local stand-in accepts any text).
inline constexpr const char* bta = "ca-app-pub-0000000000000000/0000000001";
inline constexpr const char* ita = "ca-app-pub-0000000000000000/0000000002";

// Push service: the app id (a UUID in its 36-character form) and the sender's
// project number (decimal digits).
inline constexpr const char* ONESIGNAL_APP_ID = "00000000-0000-4000-8000-000000000000";
inline constexpr const char* GCM_PROJECT_NUMBER = "000000000000";

// The address the network monitor probes.
inline constexpr const char* probeAddress = "http://127.0.0.1/";

// The link of the shell's link button: the more-games page.
inline constexpr const char* android_url = "http://127.0.0.1/more-games";

}  // namespace shell::settings
