#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

// The message-bus address and parameters of a REST gateway request, decoded by the stand-in's
// own decoders from the form body ("address=...&data=base64:...").
struct SimGatewayRequest {
    std::string address;
    std::string data;  // the "data" field as it came, after form decoding
    std::optional<nlohmann::ordered_json> parameters;  // the decoded JSON object, when readable

    static SimGatewayRequest fromBody(const std::string &body);

    // The parameter whose value keys the faults of an address: "name" for the customer and the
    // file search, "file" for the path fragment and the file record, "@rid" for a save; "" for
    // any other address.
    static std::string keyParameter(const std::string &address);
    // That parameter's text in this request; "" when it is missing or no text.
    std::string faultKey() const;
};
