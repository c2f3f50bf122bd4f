// Answers alerts in tests as a person would, by button title or key. An alert nobody scripted fails the
// test and is answered Abort, so a test never hangs on one.
#pragma once

#include "ui/kit/Alert.h"

#include <deque>
#include <string>
#include <vector>

namespace kit::test {

class ScriptedAlerts final : public AlertPresenter {
public:
    // Installs a new scripted presenter for the alerts of the test; removed by uninstall() or after the test.
    static std::shared_ptr<ScriptedAlerts> install();
    static void uninstall();

    ScriptedAlerts& answerButton(std::string title);
    ScriptedAlerts& answerKey(std::string key);

    struct Shown {
        std::string messageText;
        std::string informativeText;
        std::vector<std::string> buttons;
        bool sheet = false;
        int answer = 0;
    };
    const std::vector<Shown>& shown() const { return shown_; }
    std::size_t unusedAnswers() const { return answers_.size(); }

    int runModal(const std::shared_ptr<Alert>& alert) override;
    void beginSheet(const std::shared_ptr<Alert>& alert, const std::shared_ptr<Window>& window,
                    std::function<void(int)> completion) override;

private:
    struct Answer {
        bool byKey;
        std::string text;
    };
    int answer(const Alert& alert, bool sheet);

    std::deque<Answer> answers_;
    std::vector<Shown> shown_;
};

}  // namespace kit::test
