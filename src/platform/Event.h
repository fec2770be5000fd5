#pragma once

#include <concepts>
#include <functional>
#include <utility>
#include <vector>

/// Runs a window's code on behalf of the toolkit, unless handlers are silenced.
void runHandler(const std::function<void()>& handler);
bool isHandlerRunning();
/// How many handlers run, one inside another: a handler that shows a modal window runs on while the
/// window's own handlers run.
int handlerDepth();

/// Silences every handler while it lives. Windows hold one while they are taken apart.
class HandlerSilence {
public:
    HandlerSilence();
    ~HandlerSilence();
    HandlerSilence(const HandlerSilence&) = delete;
    HandlerSilence& operator=(const HandlerSilence&) = delete;
};

/// Something that happens to a control or a pane. Calling it adds a handler, which takes all of the
/// event's arguments or none:
///
///     cmdOK.onClick([this] { save(); });
///     cmdOK.onClick(this, &frmLogin::signOn);
template <typename... Args>
class Event {
public:
    template <typename Handler>
    void operator()(Handler handler) {
        if constexpr (std::invocable<Handler&, Args...>)
            m_handlers.emplace_back(std::move(handler));
        else
            m_handlers.emplace_back([handler = std::move(handler)](Args...) mutable { handler(); });
    }

    template <typename Owner, typename Method>
    void operator()(Owner* owner, Method method) {
        if constexpr (std::invocable<Method, Owner*, Args...>)
            (*this)([owner, method](Args... args) { (owner->*method)(args...); });
        else
            (*this)([owner, method] { (owner->*method)(); });
    }

    /// Runs the handlers now, in the order in which they were added.
    void raise(Args... args) const {
        // A handler may add another.
        for (const auto& handler : std::vector(m_handlers))
            runHandler([&] { handler(args...); });
    }

    bool isHandled() const { return !m_handlers.empty(); }

private:
    std::vector<std::function<void(Args...)>> m_handlers;
};
