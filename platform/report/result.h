#pragma once

#include <QString>

#include <utility>
#include <variant>

namespace vz::report {

// A value, or the German message that tells why it could not be made. The
// report layer shows nothing itself: callers hand the message to the
// interaction service (or to the log book when nobody is at the screen).
template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : m_v(std::in_place_index<0>, std::move(value)) {}
    static Result failure(QString message) { return Result(std::in_place_index<1>, std::move(message)); }

    bool ok() const { return m_v.index() == 0; }
    explicit operator bool() const { return ok(); }

    const T &value() const & { return std::get<0>(m_v); }
    T &value() & { return std::get<0>(m_v); }
    T &&value() && { return std::get<0>(std::move(m_v)); }
    const T *operator->() const { return &value(); }
    T *operator->() { return &value(); }
    const T &operator*() const & { return value(); }

    // The German message; empty on success.
    QString error() const { return ok() ? QString() : std::get<1>(m_v); }

private:
    template <std::size_t I>
    Result(std::in_place_index_t<I> i, QString message) : m_v(i, std::move(message)) {}
    std::variant<T, QString> m_v;
};

// The outcome of an output (a file, the printer): done, stopped by the user's
// stop request, cancelled in a dialog, or failed with a German message. A
// stopped or failed file output leaves no file behind and an existing file of
// that name as it was.
struct [[nodiscard]] Outcome {
    enum class State { Done, Stopped, Cancelled, Failed };
    State state = State::Done;
    QString message; // Failed: the German message

    static Outcome done() { return {}; }
    static Outcome stopped() { return {State::Stopped, {}}; }
    static Outcome cancelled() { return {State::Cancelled, {}}; }
    static Outcome failed(QString message) { return {State::Failed, std::move(message)}; }

    bool ok() const { return state == State::Done; }
    explicit operator bool() const { return ok(); }
};

} // namespace vz::report
