// A session of the sandbox server held for a test's whole length, as an opened connection holds one: while it is
// held, services that give their sessions back leave the server's pool open.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/datasets/ICSObjectConnAction.h"
#include "engine/runtime/CMConnSession.h"
#include "engine/runtime/ICSAppFactory.h"

namespace corelline::test {

class HeldSession {
public:
    HeldSession(ICSAppFactory* app, CMContext* context, CMBase* object)
        : m_action(app->getObjectConnActionFactory()->create(2, context)), m_object(object) {
        EXPECT_EQ(m_action->acquireSession(object, &m_session), 0);
    }
    ~HeldSession() {
        if (m_session != nullptr) m_action->releaseSession(m_object, m_session, true);
    }
    HeldSession(const HeldSession&) = delete;
    HeldSession& operator=(const HeldSession&) = delete;

private:
    std::unique_ptr<ICSObjectConnAction> m_action;
    CMBase* m_object;
    CMConnSession* m_session = nullptr;
};

}  // namespace corelline::test
