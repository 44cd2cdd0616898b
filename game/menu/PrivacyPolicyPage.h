#pragma once
// The address of the privacy-policy page that the settings panel opens: the game's own, unless
// the player's settings file names another (the app applies it at start-up).

#include <string>
#include <string_view>

class PrivacyPolicyPage {
 public:
  static constexpr std::string_view kDefaultUrl = "https://monsoon-village.example/privacy";

  static const std::string& Url() { return url_; }
  static void SetUrl(std::string_view url) { url_ = url.empty() ? std::string(kDefaultUrl) : std::string(url); }

 private:
  static inline std::string url_{kDefaultUrl};
};
