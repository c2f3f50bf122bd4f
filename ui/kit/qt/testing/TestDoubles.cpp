// Scripted alert answers and the manual clock (no Qt here).
#include "ui/kit/Queues.h"
#include "ui/kit/testing/ManualClock.h"
#include "ui/kit/testing/ScriptedAlerts.h"

#include <gtest/gtest.h>

namespace kit::test {

std::shared_ptr<ScriptedAlerts> ScriptedAlerts::install() {
    auto alerts = std::make_shared<ScriptedAlerts>();
    Alert::setPresenter(alerts);
    return alerts;
}

void ScriptedAlerts::uninstall() { Alert::setPresenter(nullptr); }

ScriptedAlerts& ScriptedAlerts::answerButton(std::string title) {
    answers_.push_back(Answer{false, std::move(title)});
    return *this;
}

ScriptedAlerts& ScriptedAlerts::answerKey(std::string key) {
    answers_.push_back(Answer{true, std::move(key)});
    return *this;
}

int ScriptedAlerts::answer(const Alert& alert, bool sheet) {
    Shown s{alert.messageText, alert.informativeText, {}, sheet, ModalResponseAbort};
    for (auto& b : alert.buttons()) s.buttons.push_back(b.title);
    if (answers_.empty()) {
        ADD_FAILURE() << "unexpected alert: \"" << alert.messageText << "\"";
    } else {
        Answer a = answers_.front();
        answers_.pop_front();
        auto code = a.byKey ? alert.returnCodeForKey(a.text) : alert.returnCodeForTitle(a.text);
        if (code)
            s.answer = *code;
        else
            ADD_FAILURE() << "alert \"" << alert.messageText << "\" has no " << (a.byKey ? "key " : "button ") << '"'
                          << a.text << '"';
    }
    shown_.push_back(s);
    return s.answer;
}

int ScriptedAlerts::runModal(const std::shared_ptr<Alert>& alert) { return answer(*alert, false); }

void ScriptedAlerts::beginSheet(const std::shared_ptr<Alert>& alert, const std::shared_ptr<Window>&,
                                std::function<void(int)> completion) {
    int code = answer(*alert, true);
    // A sheet answers later, from the main queue, as a person's click would.
    MainQueue::async([alert, code, completion = std::move(completion)] {
        if (completion) completion(code);
    });
}

ManualClock::ManualClock() { Clock::install(&clock_); }

ManualClock::~ManualClock() { Clock::install(nullptr); }

void ManualClock::advance(double seconds) {
    const dispatch::TimePoint target = clock_.now() + dispatch::seconds(seconds);
    for (;;) {
        MainQueue::drain();
        auto next = MainQueue::runQueue().nextDue();
        if (!next || *next > target) break;
        if (*next > clock_.now()) clock_.advance(*next - clock_.now());
    }
    if (target > clock_.now()) clock_.advance(target - clock_.now());
    MainQueue::drain();
}

}  // namespace kit::test
