#include "korvel_store.h"

#include "sim_codec.h"

#include <openssl/evp.h>

#include <stdexcept>

// A prepared statement with bound values; finalised on every path.
struct KorvelStore::Statement {
    // A prepare failure throws, so no caller can step an unprepared statement; the message comes
    // from the connection.
    Statement(sqlite3 *db, const char *sql) : m_db(db)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("korvel_sim: SQL: ") + sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    // SQLITE_TRANSIENT makes SQLite copy the text, so the bound string need not outlive this call.
    Statement &bind(int index, const std::string &value)
    {
        sqlite3_bind_text(m_stmt, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        return *this;
    }
    // nullopt binds SQL NULL, which is how a file with no known folder is stored.
    Statement &bind(int index, const std::optional<std::string> &value)
    {
        if (value)
            return bind(index, *value);
        sqlite3_bind_null(m_stmt, index);
        return *this;
    }
    // Returns true for each row and false once done; any other result code throws with the
    // connection's message.
    bool step()
    {
        int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        throw std::runtime_error(std::string("korvel_sim: SQL: ") + sqlite3_errmsg(m_db));
    }
    bool isNull(int column) const { return sqlite3_column_type(m_stmt, column) == SQLITE_NULL; }
    // Reads the column as bytes with its length, so embedded zero bytes are kept; NULL comes back
    // as an empty string, which is why pathFragment checks isNull first.
    std::string text(int column) const
    {
        auto p = reinterpret_cast<const char *>(sqlite3_column_blob(m_stmt, column));
        return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(m_stmt, column))) : std::string();
    }

    sqlite3 *m_db;
    sqlite3_stmt *m_stmt = nullptr;
};

// FULLMUTEX opens the connection in serialized mode. On failure the handle may be null, which
// sqlite3_close accepts.
KorvelStore::KorvelStore(const std::string &path)
{
    if (sqlite3_open_v2(path.c_str(), &m_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr) != SQLITE_OK) {
        std::string message = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close(m_db);
        throw std::runtime_error("korvel_sim: cannot open database: " + message);
    }
    // IF NOT EXISTS lets an existing database file be reopened without losing its rows.
    exec("CREATE TABLE IF NOT EXISTS customers (rid TEXT PRIMARY KEY, name TEXT UNIQUE NOT NULL, record TEXT NOT NULL)");
    exec("CREATE TABLE IF NOT EXISTS users (rid TEXT PRIMARY KEY, name TEXT UNIQUE NOT NULL, email TEXT NOT NULL, "
         "salt TEXT NOT NULL, hash TEXT NOT NULL, customer_rid TEXT NOT NULL)");
    exec("CREATE TABLE IF NOT EXISTS sessions (id TEXT PRIMARY KEY, user_rid TEXT NOT NULL)");
    exec("CREATE TABLE IF NOT EXISTS files (rid TEXT PRIMARY KEY, customer_rid TEXT NOT NULL, name TEXT NOT NULL, "
         "path_fragment TEXT, record TEXT NOT NULL)");
}

KorvelStore::~KorvelStore() { sqlite3_close(m_db); }

// Used for the table definitions: a statement with no result rows steps once to SQLITE_DONE, and
// an error throws.
void KorvelStore::exec(const char *sql)
{
    Statement(m_db, sql).step();
}

// PBKDF2-HMAC-SHA256 with 10,000 iterations yields 32 bytes, written as 64 lowercase hex digits;
// byte 0xA7 becomes "a7". A failure throws rather than returning a partial hash.
std::string KorvelStore::hashPassword(const std::string &password, const std::string &salt) const
{
    unsigned char out[32];
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char *>(salt.data()), static_cast<int>(salt.size()),
                          10000, EVP_sha256(), sizeof out, out) != 1)
        throw std::runtime_error("korvel_sim: password hashing failed");
    static const char *digits = "0123456789abcdef";
    std::string hex;
    for (unsigned char b : out) {
        hex.push_back(digits[b >> 4]);
        hex.push_back(digits[b & 15]);
    }
    return hex;
}

// INSERT OR REPLACE deletes any row that clashes on rid or on the unique name, so adding a second
// rid under an existing name drops the first customer row.
void KorvelStore::addCustomer(const std::string &rid, const std::string &name, const std::string &recordJson)
{
    std::lock_guard lock(m_mutex);
    Statement(m_db, "INSERT OR REPLACE INTO customers (rid, name, record) VALUES (?1, ?2, ?3)")
        .bind(1, rid).bind(2, name).bind(3, recordJson).step();
}

void KorvelStore::addUser(const std::string &rid, const std::string &name, const std::string &email,
                          const std::string &password, const std::string &customerRid)
{
    // Every call draws a new 16-byte salt (32 hex digits), so re-adding a user changes both salt
    // and hash; the slow hash runs before the lock is taken.
    std::string salt = SimCodec::randomHex(16);
    std::string hash = hashPassword(password, salt);
    std::lock_guard lock(m_mutex);
    Statement(m_db, "INSERT OR REPLACE INTO users (rid, name, email, salt, hash, customer_rid) "
                    "VALUES (?1, ?2, ?3, ?4, ?5, ?6)")
        .bind(1, rid).bind(2, name).bind(3, email).bind(4, salt).bind(5, hash).bind(6, customerRid).step();
}

void KorvelStore::addFile(const std::string &rid, const std::string &customerRid, const std::string &name,
                          const std::optional<std::string> &pathFragment, const std::string &recordJson)
{
    // A replace deletes and reinserts the row, so a file re-added by rid gets a new rowid and
    // moves to the end of fileIdsByName's order.
    std::lock_guard lock(m_mutex);
    Statement(m_db, "INSERT OR REPLACE INTO files (rid, customer_rid, name, path_fragment, record) "
                    "VALUES (?1, ?2, ?3, ?4, ?5)")
        .bind(1, rid).bind(2, customerRid).bind(3, name).bind(4, pathFragment).bind(5, recordJson).step();
}

std::optional<std::string> KorvelStore::customerByName(const std::string &name)
{
    std::lock_guard lock(m_mutex);
    Statement s(m_db, "SELECT record FROM customers WHERE name = ?1");
    s.bind(1, name);
    if (!s.step())
        return std::nullopt;
    return s.text(0);
}

std::vector<std::string> KorvelStore::fileIdsByName(const std::string &customerRid, const std::string &name)
{
    std::lock_guard lock(m_mutex);
    // ORDER BY rowid gives insertion order; several files may share a name, and an unknown
    // customer or name gives an empty vector.
    Statement s(m_db, "SELECT rid FROM files WHERE customer_rid = ?1 AND name = ?2 ORDER BY rowid");
    s.bind(1, customerRid).bind(2, name);
    std::vector<std::string> ids;
    while (s.step())
        ids.push_back(s.text(0));
    return ids;
}

bool KorvelStore::fileExists(const std::string &rid)
{
    std::lock_guard lock(m_mutex);
    Statement s(m_db, "SELECT 1 FROM files WHERE rid = ?1");
    s.bind(1, rid);
    return s.step();
}

std::optional<std::string> KorvelStore::pathFragment(const std::string &rid)
{
    std::lock_guard lock(m_mutex);
    Statement s(m_db, "SELECT path_fragment FROM files WHERE rid = ?1");
    s.bind(1, rid);
    // A missing file and a NULL fragment both give nullopt here; fileExists tells them apart.
    if (!s.step() || s.isNull(0))
        return std::nullopt;
    return s.text(0);
}

std::optional<std::string> KorvelStore::fileRecord(const std::string &rid)
{
    std::lock_guard lock(m_mutex);
    Statement s(m_db, "SELECT record FROM files WHERE rid = ?1");
    s.bind(1, rid);
    if (!s.step())
        return std::nullopt;
    return s.text(0);
}

bool KorvelStore::saveFileRecord(const std::string &rid, const std::string &recordJson)
{
    std::lock_guard lock(m_mutex);
    Statement(m_db, "UPDATE files SET record = ?2 WHERE rid = ?1").bind(1, rid).bind(2, recordJson).step();
    // sqlite3_changes counts the rows this UPDATE touched, 0 for an unknown rid, so a save never
    // creates a file.
    return sqlite3_changes(m_db) == 1;
}

std::optional<KorvelStore::Login> KorvelStore::login(const std::string &userName, const std::string &password)
{
    std::string salt, hash, userRid, customerRid, customerName;
    {
        std::lock_guard lock(m_mutex);
        // The LEFT JOIN keeps a user whose customer row is missing; customerName then reads as an
        // empty string.
        Statement s(m_db, "SELECT u.salt, u.hash, u.rid, u.customer_rid, c.name FROM users u "
                          "LEFT JOIN customers c ON c.rid = u.customer_rid WHERE u.name = ?1");
        s.bind(1, userName);
        if (!s.step())
            return std::nullopt;
        salt = s.text(0), hash = s.text(1), userRid = s.text(2), customerRid = s.text(3), customerName = s.text(4);
    }
    // The lock is released while hashing, so the 10,000 PBKDF2 rounds do not stall other store
    // calls. A wrong password and an unknown user both give nullopt.
    if (hashPassword(password, salt) != hash)
        return std::nullopt;
    // Each successful login adds a new session; earlier ones stay valid, as nothing here deletes
    // sessions.
    std::string sessionId = SimCodec::randomHex(16);
    std::lock_guard lock(m_mutex);
    Statement(m_db, "INSERT INTO sessions (id, user_rid) VALUES (?1, ?2)").bind(1, sessionId).bind(2, userRid).step();
    return Login{sessionId, customerRid, customerName, userRid};
}

// Opens a session for the named user without any password; nullopt when no such user exists.
std::optional<std::string> KorvelStore::createSession(const std::string &userName)
{
    std::lock_guard lock(m_mutex);
    Statement s(m_db, "SELECT rid FROM users WHERE name = ?1");
    s.bind(1, userName);
    if (!s.step())
        return std::nullopt;
    std::string sessionId = SimCodec::randomHex(16);
    Statement(m_db, "INSERT INTO sessions (id, user_rid) VALUES (?1, ?2)").bind(1, sessionId).bind(2, s.text(0)).step();
    return sessionId;
}

bool KorvelStore::isSession(const std::string &sessionId)
{
    std::lock_guard lock(m_mutex);
    Statement s(m_db, "SELECT 1 FROM sessions WHERE id = ?1");
    s.bind(1, sessionId);
    return s.step();
}

// Only reports whether a user with this name has this email; nothing in the store changes.
bool KorvelStore::resetPassword(const std::string &userName, const std::string &email)
{
    std::lock_guard lock(m_mutex);
    Statement s(m_db, "SELECT 1 FROM users WHERE name = ?1 AND email = ?2");
    s.bind(1, userName).bind(2, email);
    return s.step();
}
