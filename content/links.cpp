#include "content/links.h"

namespace content {

const std::string& storePageAddress() {
  static const std::string address = "https://play.google.com/store/apps/details?id=com.tiptoegames.house";
  return address;
}

const std::string& otherAppsAddress() {
  static const std::string address;
  return address;
}

}  // namespace content
