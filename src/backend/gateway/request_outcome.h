#pragma once

#include "error_result.h"

#include <utility>
#include <variant>

// What a back-end request completes with: its result object filled from the reply, or an
// ErrorResult. Failures are values here, never exceptions.
template <class R>
class RequestOutcome {
public:
    RequestOutcome(R result) : m_value(std::in_place_index<0>, std::move(result)) {}
    RequestOutcome(ErrorResult error) : m_value(std::in_place_index<1>, std::move(error)) {}

    bool isError() const { return m_value.index() == 1; }
    bool isOk() const { return m_value.index() == 0; }
    // Throw std::bad_variant_access when asked for the other kind.
    const R &result() const { return std::get<0>(m_value); }
    R &result() { return std::get<0>(m_value); }
    const ErrorResult &error() const { return std::get<1>(m_value); }

private:
    std::variant<R, ErrorResult> m_value;
};
