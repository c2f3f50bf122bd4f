// Alerts as Qt dialogs: buttons from the alert's data, keys answered through the alert's own table so
// that Return, Escape and the aliases behave as the alert says.
#include "ui/kit/Alert.h"
#include "ui/kit/Application.h"
#include "ui/kit/qt/QtInternal.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kit::qt {
namespace {

class AlertDialog final : public QDialog {
public:
    AlertDialog(std::shared_ptr<Alert> alert, QWidget* parent) : QDialog(parent), alert_(std::move(alert)) {
        setWindowTitle(QString::fromStdString(alert_->messageText));
        auto* layout = new QVBoxLayout(this);
        auto* message = new QLabel(QString::fromStdString(alert_->messageText), this);
        QFont bold = message->font();
        bold.setBold(true);
        message->setFont(bold);
        message->setWordWrap(true);
        layout->addWidget(message);
        if (!alert_->informativeText.empty()) {
            auto* info = new QLabel(QString::fromStdString(alert_->informativeText), this);
            info->setWordWrap(true);
            layout->addWidget(info);
        }
        auto* row = new QHBoxLayout();
        row->addStretch(1);
        const auto& buttons = alert_->buttons();
        // The first button sits at the right, as alerts place it.
        for (std::size_t i = buttons.size(); i-- > 0;) {
            auto* b = new QPushButton(QString::fromStdString(buttons[i].title), this);
            b->setAutoDefault(false);
            b->setDefault(buttons[i].keyEquivalent == "\r");
            b->setObjectName(QString::fromStdString(buttons[i].title));
            int code = AlertFirstButtonReturn + static_cast<int>(i);
            connect(b, &QPushButton::clicked, this, [this, code] { answer(code); });
            row->addWidget(b);
        }
        layout->addLayout(row);
    }

    // Modal run: ends the alert's modal session with the code.
    void runAsModal() { modalKey_ = alert_.get(); }
    // Sheet: hands the code to the completion.
    void runAsSheet(std::function<void(int)> completion) { completion_ = std::move(completion); }

    void answer(int code) {
        if (answered_) return;
        answered_ = true;
        hide();
        deleteLater();
        if (modalKey_ != nullptr) Application::shared().endModalSession(modalKey_, code);
        if (completion_) {
            auto completion = std::move(completion_);
            auto keep = alert_;  // alive while the completion runs
            completion(code);
        }
    }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        auto chord = chordOfKeyEvent(*e);
        if (chord && !chord->ctrl && !chord->alt) {
            if (auto code = alert_->returnCodeForKey(keys::string(chord->key))) {
                answer(*code);
                return;
            }
        }
        QWidget::keyPressEvent(e);  // not QDialog's: it would answer Return and Escape on its own
    }
    void closeEvent(QCloseEvent* e) override { e->ignore(); }

private:
    std::shared_ptr<Alert> alert_;
    const void* modalKey_ = nullptr;
    std::function<void(int)> completion_;
    bool answered_ = false;
};

class QtAlertPresenter final : public AlertPresenter {
public:
    int runModal(const std::shared_ptr<Alert>& alert) override {
        auto* d = new AlertDialog(alert, nullptr);
        d->runAsModal();
        d->setWindowModality(Qt::ApplicationModal);
        d->show();
        d->activateWindow();
        return Application::shared().runModalSession(alert.get());
    }

    void beginSheet(const std::shared_ptr<Alert>& alert, const std::shared_ptr<Window>& window,
                    std::function<void(int)> completion) override {
        QWidget* parent = window ? peerWidget(*window) : nullptr;
        auto* d = new AlertDialog(alert, parent);
        d->runAsSheet(std::move(completion));
        d->setWindowModality(parent != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
        d->show();
        d->activateWindow();
    }
};

}  // namespace

std::shared_ptr<AlertPresenter> makeAlertPresenter() { return std::make_shared<QtAlertPresenter>(); }

}  // namespace kit::qt
