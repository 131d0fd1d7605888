#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The stand-in's own decoders, independent of the client's encoders.
namespace SimCodec {
std::optional<std::string> base64Decode(const std::string &text);  // standard alphabet, padded
std::optional<std::string> percentDecode(const std::string &text, bool plusIsBlank);
// application/x-www-form-urlencoded body to its fields in body order.
std::optional<std::vector<std::pair<std::string, std::string>>> formFields(const std::string &body);
std::vector<std::string> split(const std::string &text, char separator);
std::string randomHex(int bytes);
}
