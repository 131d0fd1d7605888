#pragma once

#include <QString>

// The calling thread's stack as text, one frame per line ("#0 function (module)"), innermost
// first. Names come from the dynamic symbol table; frames without one show their module and offset.
class StackTrace {
public:
    // skip leaves out that many frames above the caller of capture().
    static QString capture(int skip = 0);
};
