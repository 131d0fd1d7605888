#pragma once

#include <source_location>

// Where a call comes from. libstdc++ 12 offers std::source_location only to compilers that have
// __builtin_source_location (GCC; clang from 15 on). Clang 14 gets a stand-in with the same
// members, built on its older call-site builtins; these name the function without its class
// ("work" where GCC gives "void Sample::work()"). constexpr rather than consteval: clang 14
// refuses a consteval call in a default argument.
#if defined(__cpp_lib_source_location)
using SourceLocation = std::source_location;
#else
class SourceLocation {
public:
    static constexpr SourceLocation current(const char *file = __builtin_FILE(),
                                            const char *function = __builtin_FUNCTION(),
                                            unsigned line = __builtin_LINE(),
                                            unsigned column = __builtin_COLUMN()) noexcept
    {
        SourceLocation location;
        location.m_file = file;
        location.m_function = function;
        location.m_line = line;
        location.m_column = column;
        return location;
    }

    constexpr const char *file_name() const noexcept { return m_file; }
    constexpr const char *function_name() const noexcept { return m_function; }
    constexpr unsigned line() const noexcept { return m_line; }
    constexpr unsigned column() const noexcept { return m_column; }

private:
    const char *m_file = "";
    const char *m_function = "";
    unsigned m_line = 0;
    unsigned m_column = 0;
};
#endif
