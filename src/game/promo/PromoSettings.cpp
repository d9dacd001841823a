/*
 * Keeps one process-wide server address and builds feed addresses from it. An address read from a
 * settings file goes through setServer, so it meets the same check as one set directly. Promo
 * components copy the addresses when constructed, so a server set afterwards does not reach those
 * already created.
 */
#include "game/promo/PromoSettings.h"

#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/net/HttpClient.h"

namespace od {

PromoSettings& PromoSettings::Instance() {
  static PromoSettings settings;
  return settings;
}

bool PromoSettings::setServer(std::string_view url) {
  if (url.empty()) {
    server_.clear();
    return true;
  }
  std::string why;
  if (!HttpClient::isFetchableUrl(url, why)) {
    Log::write("promo server ignored: " + why);
    return false;
  }
  std::string s(url);
  while (!s.empty() && s.back() == '/') s.pop_back();
  server_ = std::move(s);
  return true;
}

bool PromoSettings::LoadFile(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return false;
  std::ifstream in(file);
  // With exceptions off, bad JSON comes back as a discarded value, which the check below turns
  // into a log line.
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::write("promo settings ignored: " + file.string() + " is not a JSON object");
    return false;
  }
  auto it = doc.find("server");
  if (it == doc.end() || !it->is_string()) {
    Log::write("promo settings ignored: " + file.string() + " has no \"server\" text");
    return false;
  }
  return setServer(it->get<std::string>());
}

std::string PromoSettings::feedUrl(std::string_view fileName) const {
  if (server_.empty()) return {};
  // setServer has stripped trailing slashes, so this adds the only separator.
  return server_ + "/" + std::string(fileName);
}

}  // namespace od
