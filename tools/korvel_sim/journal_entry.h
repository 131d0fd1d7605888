#pragma once

#include <string>
#include <utility>
#include <vector>

// One request as it reached the stand-in: the request line's parts and the body exactly as
// received, so that tests can check the client's bytes without the server's own decoding.
struct JournalEntry {
    long sequence = 0;
    std::string method;
    std::string target;   // raw request target, percent-encoding untouched
    std::string version;
    std::vector<std::pair<std::string, std::string>> headers;  // as received (names as sent)
    std::string body;     // raw body bytes, cut to the journal's limit
    size_t bodySize = 0;  // length of the whole body as received
    int remotePort = -1;  // tells connections apart (keep-alive reuse)

    std::string header(const std::string &name) const;  // first value, name case-insensitive
    size_t headerCount(const std::string &name) const;
};
