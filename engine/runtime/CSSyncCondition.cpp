// The auto-reset condition on the standard library.
#include "engine/runtime/CSSyncCondition.h"

#include <chrono>

class ICSSyncCondition::Token {
public:
    explicit Token(std::recursive_mutex& mutex) : hold(mutex) {}
    std::unique_lock<std::recursive_mutex> hold;
};

ICSSyncCondition::Token* CSSyncCondition_STD::lock() { return new Token(m_mutex); }

void CSSyncCondition_STD::unlock(Token* token) { delete token; }

void CSSyncCondition_STD::setSignaled(Token*, bool signaled) { m_signaled = signaled; }

void CSSyncCondition_STD::notifyOne() { m_condition.notify_one(); }

void CSSyncCondition_STD::notifyAll() { m_condition.notify_all(); }

void CSSyncCondition_STD::wait(Token* token) {
    m_condition.wait(token->hold, [this] { return m_signaled; });
    m_signaled = false;
}

void CSSyncCondition_STD::waitFor(Token* token, std::int32_t milliseconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    m_condition.wait_until(token->hold, deadline, [this] { return m_signaled; });
    m_signaled = false;
}

ICSSyncCondition* CSSyncConditionFactory::create() { return new CSSyncCondition_STD(); }
