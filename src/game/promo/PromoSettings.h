#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace od {

// Where the cross-promotion feed lives. The address of the maker's server is a setting (the
// command line's --promo-server, or "server" in promo.json in the data folder); the feed files
// sit at its root. With no server set every feed address is empty, which the downloads report
// as an error like any other, so the promotions stay hidden.
class PromoSettings {
 public:
  static constexpr const char* kConfigFile = "promo.json";
  static constexpr const char* kGoogleFeed = "Int_Brightmoor_Google.xml";
  static constexpr const char* kAppleFeed = "Int_Brightmoor_Apple.xml";

  static PromoSettings& Instance();

  // An http or https address; a trailing '/' is dropped. Anything else is refused with one log
  // line and leaves the setting as it was. An empty address clears it.
  bool setServer(std::string_view url);
  const std::string& server() const { return server_; }

  // Reads {"server": "http://..."}. A missing file is no error (false, nothing logged); a file
  // that cannot be used gets one log line and changes nothing.
  bool LoadFile(const std::filesystem::path& file);

  // The address of `fileName` at the server's root, or "" with no server set.
  std::string feedUrl(std::string_view fileName) const;

 private:
  std::string server_;
};

}  // namespace od
