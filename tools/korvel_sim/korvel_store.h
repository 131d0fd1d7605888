#pragma once

#include <sqlite3.h>

#include <mutex>
#include <optional>
#include <string>
#include <vector>

// The stand-in's data: customers, users, sessions and file records in one SQLite database.
// Records are kept as the JSON text they were stored or saved with. Every statement binds its
// values; nothing from a request is pasted into SQL. Safe to use from the server's threads.
class KorvelStore {
public:
    struct Login {
        std::string sessionId;
        std::string customerRid;
        std::string customerName;
        std::string userRid;
    };

    explicit KorvelStore(const std::string &path);  // ":memory:" for a private in-memory store
    ~KorvelStore();
    KorvelStore(const KorvelStore &) = delete;
    KorvelStore &operator=(const KorvelStore &) = delete;

    void addCustomer(const std::string &rid, const std::string &name, const std::string &recordJson);
    void addUser(const std::string &rid, const std::string &name, const std::string &email,
                 const std::string &password, const std::string &customerRid);
    // pathFragment nullopt: the back end knows no folder for the file.
    void addFile(const std::string &rid, const std::string &customerRid, const std::string &name,
                 const std::optional<std::string> &pathFragment, const std::string &recordJson);

    std::optional<std::string> customerByName(const std::string &name);
    std::vector<std::string> fileIdsByName(const std::string &customerRid, const std::string &name);
    bool fileExists(const std::string &rid);
    std::optional<std::string> pathFragment(const std::string &rid);
    std::optional<std::string> fileRecord(const std::string &rid);
    bool saveFileRecord(const std::string &rid, const std::string &recordJson);

    std::optional<Login> login(const std::string &userName, const std::string &password);
    std::optional<std::string> createSession(const std::string &userName);
    bool isSession(const std::string &sessionId);
    bool resetPassword(const std::string &userName, const std::string &email);

private:
    struct Statement;
    void exec(const char *sql);
    std::string hashPassword(const std::string &password, const std::string &salt) const;

    sqlite3 *m_db = nullptr;
    std::mutex m_mutex;
};
