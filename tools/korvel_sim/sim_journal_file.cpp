/*
 * Writes the request journal as JSON lines: line builds one ordered object per entry and append
 * writes and flushes it at once. m_failed latches the first write error, so stderr reports it once
 * and the destructor reports a failed close only when nothing was reported before.
 */
#include "sim_journal_file.h"

#include "sim_codec.h"
#include "sim_gateway_request.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <stdexcept>

using Json = nlohmann::ordered_json;

namespace {

// The login path carries the password in its last segment.
std::string withoutPassword(const std::string &target)
{
    const std::string prefix = "/authentication/login/";
    if (target.compare(0, prefix.size(), prefix) != 0)
        return target;
    // For "/authentication/login/demo/secret" the slash after "demo" is found and
    // "/authentication/login/demo/<redacted>" is returned; a path with no slash after the prefix
    // is left unchanged.
    const size_t slash = target.find('/', prefix.size());
    if (slash == std::string::npos)
        return target;
    return target.substr(0, slash + 1) + "<redacted>";
}

}  // namespace

SimJournalFile::SimJournalFile(const std::string &path) : m_path(path)
{
    m_file = std::fopen(path.c_str(), "wb");
    if (!m_file)
        throw std::runtime_error("korvel_sim: cannot open the journal file " + path + ": " + std::strerror(errno));
}

SimJournalFile::~SimJournalFile()
{
    if (m_file && std::fclose(m_file) != 0 && !m_failed)
        std::cerr << "korvel_sim: cannot write the journal file " << m_path << '\n';
}

std::string SimJournalFile::line(const JournalEntry &entry)
{
    Json object;
    object["sequence"] = entry.sequence;
    object["method"] = entry.method;
    object["path"] = withoutPassword(entry.target);
    // Null is set first so that every line has both keys, in the same place of the ordered object.
    object["address"] = nullptr;
    object["data"] = nullptr;
    // The query is cut off only for matching; the logged path keeps it.
    const std::string path = entry.target.substr(0, entry.target.find('?'));
    const auto segments = SimCodec::split(path, '/');
    // Only a POST whose split path is three segments with "rest" second counts as a gateway
    // request, for example "/rest/abc".
    if (entry.method == "POST" && segments.size() == 3 && segments[1] == "rest") {
        SimGatewayRequest request = SimGatewayRequest::fromBody(entry.body);
        object["address"] = request.address;
        if (request.parameters)
            object["data"] = std::move(*request.parameters);
        else
            object["rawData"] = request.data;
    }
    // Bytes that are no UTF-8 (a broken client) are replaced rather than failing the line.
    return object.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void SimJournalFile::append(const JournalEntry &entry)
{
    const std::string text = line(entry) + '\n';
    // Flushing after every line lets the file be read while the program runs; either a short write
    // or a failed flush marks the journal failed.
    if (std::fwrite(text.data(), 1, text.size(), m_file) != text.size() || std::fflush(m_file) != 0) {
        if (!m_failed)
            std::cerr << "korvel_sim: cannot write the journal file " << m_path << ": " << std::strerror(errno) << '\n';
        m_failed = true;
    }
}
