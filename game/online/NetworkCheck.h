#pragma once
// The network check that AuthenticationManager and Leaderboard offer under the names
// IsConnectedToWifi and IsConnectedToMobileData. Online means: the Wi-Fi test, or else the
// mobile test. Nothing is cached; main thread only.
//
// On Android the OS's connectivity service is asked (Wi-Fi: connected and type 1; mobile:
// connected and type 0). On the desktop there is no such service: the check answers
// "connected over Wi-Fi" when the configured hosted backend can be reached (the embedded one
// always can) and never "mobile data". The services setting forceOffline makes both answers
// false on every platform, and without a services runtime both are false.

class NetworkCheck {
 public:
  static bool IsConnectedToWifi();
  static bool IsConnectedToMobileData();
  static bool IsOnline() { return IsConnectedToWifi() || IsConnectedToMobileData(); }
};
