#pragma once

#include "journal_entry.h"

#include <cstdio>
#include <string>

// The stand-in's request journal as a file of JSON lines, so that a run can be checked from
// outside the program. One object per request, written and flushed when the request arrives:
//   {"sequence":1,"method":"POST","path":"/rest/<session>","address":"zd.file.persister.get.file.by.id",
//    "data":{"file":"#30:0","_withFingerprint":false}}
// "address" and "data" are null for requests that are no gateway request; "data" is null and
// "rawData" holds the field as sent when it cannot be decoded. The password segment of a login
// path is written as "<redacted>". Not thread-safe: the caller serialises appends.
class SimJournalFile {
public:
    // Creates or empties the file; throws std::runtime_error when it cannot be opened.
    explicit SimJournalFile(const std::string &path);
    ~SimJournalFile();
    SimJournalFile(const SimJournalFile &) = delete;
    SimJournalFile &operator=(const SimJournalFile &) = delete;

    // Writes the entry's line. A failure is reported on stderr once and remembered.
    void append(const JournalEntry &entry);
    bool failed() const { return m_failed; }

    // The entry's JSON object as one line of text, without the line feed.
    static std::string line(const JournalEntry &entry);

private:
    std::string m_path;
    std::FILE *m_file = nullptr;
    bool m_failed = false;
};
