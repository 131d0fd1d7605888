#pragma once

#include <string>

class KorvelStore;

// The demo data set: customer "Norvo" with its login user and a spread of file records (shop
// and non-shop folders, several files per article, extra fields, non-ASCII descriptions, a
// record without a limit, a file without a folder). docs/backend.md lists the credentials.
namespace DemoData {
inline const std::string customerRid = "#21:0";
inline const std::string userRid = "#5:0";
inline const std::string userName = "demo";
inline const std::string password = "norvo-demo";
inline const std::string email = "demo@norvo.example";

void load(KorvelStore &store);
}
