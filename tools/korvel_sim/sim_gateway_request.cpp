/*
 * Turns a gateway form body into the request's address, its raw "data" field and, when that field
 * is "base64:" followed by base64 of a JSON object, the decoded parameters. Each decoding failure
 * leaves the matching fields empty rather than throwing. keyParameter and faultKey then pick the
 * one parameter whose text selects a fault for the address.
 */
#include "sim_gateway_request.h"

#include "sim_codec.h"

SimGatewayRequest SimGatewayRequest::fromBody(const std::string &body)
{
    SimGatewayRequest request;
    auto fields = SimCodec::formFields(body);
    // A body that is no readable form yields an empty request; its empty address has no key
    // parameter, so no fault can match it.
    if (!fields)
        return request;
    // A repeated field overwrites the earlier value, so the last one wins.
    for (const auto &[name, value] : *fields) {
        if (name == "address")
            request.address = value;
        else if (name == "data")
            request.data = value;
    }
    const std::string prefix = "base64:";
    // Data without the prefix is kept in data only, and parameters stays empty.
    if (request.data.compare(0, prefix.size(), prefix) != 0)
        return request;
    if (auto text = SimCodec::base64Decode(request.data.substr(prefix.size()))) {
        // Bad JSON gives a discarded value instead of an exception, so it and any non-object JSON
        // leave parameters empty.
        auto parsed = nlohmann::ordered_json::parse(*text, nullptr, false);
        if (parsed.is_object())
            request.parameters = std::move(parsed);
    }
    return request;
}

std::string SimGatewayRequest::keyParameter(const std::string &address)
{
    if (address == "zd.customer.persister.get.customer.by.name" || address == "zd.file.persister.get.files.by.name")
        return "name";
    if (address == "zd.file.persister.get.physical.path.fragment.by.id" || address == "zd.file.persister.get.file.by.id")
        return "file";
    if (address == "zd.file.persister.save")
        return "@rid";
    return {};
}

std::string SimGatewayRequest::faultKey() const
{
    const std::string key = keyParameter(address);
    if (key.empty() || !parameters)
        return {};
    auto it = parameters->find(key);
    // A number or other non-text value gives "", just as a missing one does.
    return it != parameters->end() && it->is_string() ? it->get<std::string>() : std::string();
}
