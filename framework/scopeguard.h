#pragma once
// What an operation switches off for its duration comes back on however it ends: a return half way,
// or an exception (running out of memory is the usual one) that the command's handler turns into a
// message. A line at the end of the function is skipped by both.
#include <utility>

// Sets a variable for the guard's lifetime and then puts back the value it had before (so that
// nested guards of one flag unwind in order).
template <class T>
class CValueScope {
public:
    CValueScope(T& variable, T value) : m_variable(variable), m_previous(variable) { m_variable = std::move(value); }
    ~CValueScope() { m_variable = std::move(m_previous); }
    CValueScope(const CValueScope&) = delete;
    CValueScope& operator=(const CValueScope&) = delete;

private:
    T& m_variable;
    T m_previous;
};

// Runs `undo` when it goes out of scope. `undo` must not throw: it runs during unwinding too.
// Neither copied nor moved: OnScopeExit hands it over without either (C++17).
template <class F>
class CScopeExit {
public:
    explicit CScopeExit(F undo) : m_undo(std::move(undo)) {}
    ~CScopeExit() { m_undo(); }
    CScopeExit(const CScopeExit&) = delete;
    CScopeExit& operator=(const CScopeExit&) = delete;

private:
    F m_undo;
};

template <class F>
CScopeExit<F> OnScopeExit(F undo)
{
    return CScopeExit<F>(std::move(undo));
}
