/*
 * Reads a JSON seed, checks all of it, and only then stores its customers, users, files and
 * faults. Reader records every member asked for, so that noOthers can reject members that were
 * never read. readList applies one reader lambda per list entry and builds plain structs.
 * Customers must be read first: their rids fill customerRids, which knownCustomer checks for users
 * and files. Any error throws before the store or the faults are touched.
 */
#include "sim_seed.h"

#include "korvel_sim.h"
#include "sim_gateway_request.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>
#include <set>
#include <iterator>
#include <stdexcept>
#include <vector>

using Json = nlohmann::ordered_json;

namespace SimSeed {

namespace {

struct Customer {
    std::string rid, name, record;
};
struct User {
    std::string rid, name, email, password, customer;
};
struct File {
    std::string rid, customer, name;
    std::optional<std::string> pathFragment;
    std::string record;
};
struct Fault {
    std::string address, key;
    SimFault fault;
    int passFirst = 0;
};

// Reads the members of one object and names the place of every fault.
class Reader {
public:
    // m_object is a reference, so the JSON must outlive the Reader.
    Reader(const Json &object, std::string place) : m_object(object), m_place(std::move(place))
    {
        if (!object.is_object())
            throw std::runtime_error(m_place + ": must be an object");
    }

    [[noreturn]] void fail(const std::string &key, const std::string &what) const
    {
        throw std::runtime_error(m_place + "." + key + ": " + what);
    }

    // A key counts as known even when it is absent, so optional members pass noOthers.
    const Json *find(const std::string &key)
    {
        m_known.insert(key);
        auto it = m_object.find(key);
        return it == m_object.end() ? nullptr : &*it;
    }
    std::string text(const std::string &key)
    {
        const Json *value = find(key);
        if (!value || !value->is_string())
            fail(key, "must be a text");
        return value->get<std::string>();
    }
    int count(const std::string &key, int fallback)
    {
        const Json *value = find(key);
        if (!value)
            return fallback;
        // Floats and booleans fail is_number_integer; the upper bound keeps the later get<int> in
        // range, so 5 passes while -1 and 2.5 fail.
        if (!value->is_number_integer() || value->get<long long>() < 0 || value->get<long long>() > 1000000000)
            fail(key, "must be a whole number from 0");
        return value->get<int>();
    }
    // Checked last: every member must have been asked for.
    void noOthers() const
    {
        // Must run after every lookup. Since faultOf asks for "delayMs" only for a delay, an
        // errorReply fault carrying "delayMs" fails here as an unknown member.
        for (const auto &[key, value] : m_object.items())
            if (!m_known.count(key))
                fail(key, "is not a known member");
    }

private:
    const Json &m_object;
    std::string m_place;
    std::set<std::string> m_known;
};

// The entries of one list member, each read by `read` and then checked for unknown members.
template <typename T, typename Read>
std::vector<T> readList(Reader &top, const std::string &origin, const std::string &key, Read read)
{
    std::vector<T> result;
    const Json *entries = top.find(key);
    if (!entries)
        return result;
    if (!entries->is_array())
        top.fail(key, "must be a list");
    // Each entry's place reads like "seed.files[3]", which prefixes any error message.
    for (size_t i = 0; i < entries->size(); ++i) {
        Reader entry((*entries)[i], origin + "." + key + "[" + std::to_string(i) + "]");
        result.push_back(read(entry));
        // Checked after read, so that every member read asked for counts as known.
        entry.noOthers();
    }
    return result;
}

SimFault faultOf(Reader &entry)
{
    const std::string kind = entry.text("fault");
    if (kind == "errorReply")
        return SimFault::errorReply();
    if (kind == "html500")
        return SimFault::html500();
    if (kind == "dropConnection")
        return SimFault::dropConnection();
    if (kind == "hold")
        return SimFault::hold();
    if (kind == "delay")
        return SimFault::delay(entry.count("delayMs", 0));
    if (kind == "reply") {
        // Any whole number from 0 to 1000000000 is accepted as the status; it defaults to 200.
        const int status = entry.count("status", 200);
        const std::string contentType = entry.text("contentType");
        return SimFault::reply(status, contentType, entry.text("body"));
    }
    // fail never returns, so the function needs no return after it.
    entry.fail("fault", "is not one of errorReply, html500, dropConnection, hold, delay, reply");
}

}  // namespace

void loadText(KorvelSim &sim, const std::string &text, const std::string &origin)
{
    const Json seed = Json::parse(text, nullptr, false);
    if (seed.is_discarded())
        throw std::runtime_error(origin + ": not a JSON text");
    // Throws when the top-level value is not an object.
    Reader top(seed, origin);

    // Filled while customers are read; a repeated rid collapses to one entry here.
    std::set<std::string> customerRids;
    const auto customers = readList<Customer>(top, origin, "customers", [&](Reader &entry) {
        Customer customer;
        customer.rid = entry.text("rid");
        customer.name = entry.text("name");
        if (const Json *record = entry.find("record")) {
            if (!record->is_object())
                entry.fail("record", "must be an object");
            // The record is kept as compact JSON text, and it may lack "@rid".
            customer.record = record->dump();
        } else {
            customer.record = Json{{"@rid", customer.rid}, {"name", customer.name}}.dump();
        }
        customerRids.insert(customer.rid);
        return customer;
    });
    auto knownCustomer = [&](Reader &entry) {
        std::string rid = entry.text("customer");
        if (!customerRids.count(rid))
            entry.fail("customer", "names no customer of the seed");
        return rid;
    };
    const auto users = readList<User>(top, origin, "users", [&](Reader &entry) {
        User user;
        user.rid = entry.text("rid");
        user.name = entry.text("name");
        user.email = entry.text("email");
        user.password = entry.text("password");
        user.customer = knownCustomer(entry);
        return user;
    });
    const auto files = readList<File>(top, origin, "files", [&](Reader &entry) {
        File file;
        file.rid = entry.text("rid");
        file.customer = knownCustomer(entry);
        file.name = entry.text("name");
        // A null or missing fragment leaves pathFragment empty; any other non-text value fails in
        // text.
        if (const Json *fragment = entry.find("pathFragment"); fragment && !fragment->is_null())
            file.pathFragment = entry.text("pathFragment");
        const Json *record = entry.find("record");
        if (!record || !record->is_object())
            entry.fail("record", "must be an object");
        Json stored = *record;
        auto rid = stored.find("@rid");
        // For rid "#30:0" and record {"name":"a.pdf"}, withRid starts as {"@rid":"#30:0"} and
        // update appends "name", so "@rid" comes first in the ordered object.
        if (rid == stored.end()) {
            Json withRid{{"@rid", file.rid}};
            withRid.update(stored);
            stored = std::move(withRid);
        } else if (*rid != file.rid) {
            entry.fail("record", "has an \"@rid\" other than " + file.rid);
        }
        file.record = stored.dump();
        return file;
    });
    auto faults = readList<Fault>(top, origin, "faults", [&](Reader &entry) {
        Fault fault;
        fault.address = entry.text("address");
        // Only addresses with a key parameter can carry keyed faults; "api/version", for one, is
        // rejected.
        if (SimGatewayRequest::keyParameter(fault.address).empty())
            entry.fail("address", "has no key parameter");
        fault.key = entry.text("key");
        fault.fault = faultOf(entry);
        fault.passFirst = entry.count("passFirst", 0);
        return fault;
    });
    // Unknown top-level members are checked only after every list has been read.
    top.noOthers();

    // Nothing is stored until this point, so a seed that threw earlier leaves the store and the
    // faults unchanged.
    KorvelStore &store = sim.store();
    for (const Customer &customer : customers)
        store.addCustomer(customer.rid, customer.name, customer.record);
    for (const User &user : users)
        store.addUser(user.rid, user.name, user.email, user.password, user.customer);
    for (const File &file : files)
        store.addFile(file.rid, file.customer, file.name, file.pathFragment, file.record);
    for (Fault &fault : faults)
        sim.setFault(fault.address, fault.key, std::move(fault.fault), fault.passFirst);
}

void loadFile(KorvelSim &sim, const std::string &path)
{
    // The whole file is read as bytes, and the path becomes the origin, so errors name the file.
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open())
        throw std::runtime_error("korvel_sim: cannot read the seed file " + path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Reaching end of file is normal; only bad() marks a failed read.
    if (in.bad())
        throw std::runtime_error("korvel_sim: cannot read the seed file " + path);
    loadText(sim, text, path);
}

}  // namespace SimSeed
