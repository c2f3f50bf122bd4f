// The auto-reset condition on the standard library and its factory.
#pragma once

#include <condition_variable>
#include <mutex>

#include "engine/runtime/ICSSyncCondition.h"

class CSSyncCondition_STD final : public ICSSyncCondition {
public:
    Token* lock() override;
    void unlock(Token* token) override;
    void setSignaled(Token* token, bool signaled) override;
    void notifyOne() override;
    void notifyAll() override;
    void wait(Token* token) override;
    void waitFor(Token* token, std::int32_t milliseconds) override;

private:
    std::condition_variable_any m_condition;
    std::recursive_mutex m_mutex;
    bool m_signaled = false;
};

// Stateless: made by the application factory without arguments.
class CSSyncConditionFactory final : public ICSSyncConditionFactory {
public:
    ICSSyncCondition* create() override;
};
