// The history window's engine form: reads the kept history as text lines through the window's filter, again only
// when the history changed, and can hide everything read so far.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/session/CSForm.h"

class CMHistoryLogForm;
class ICSObserver;

class ICSHistoryLogForm : public virtual ICSForm {
public:
    // Reads again when the history reported a change since the last read.
    virtual void refreshIfChanged() = 0;
    // Reads everything kept, from the oldest entry.
    virtual void reload() = 0;
    // Reads again with the model's present filter.
    virtual void refilter() = 0;
    // Empties the lines; later reads give only entries added after the last read.
    virtual void clear() = 0;
};

class CSHistoryLogForm final : public ICSHistoryLogForm, public CSForm {
public:
    // The form owns the model.
    CSHistoryLogForm(ICSAppFactory* appFactory, CMContext* context, CMHistoryLogForm* model);
    ~CSHistoryLogForm() override;
    CSHistoryLogForm(const CSHistoryLogForm&) = delete;
    CSHistoryLogForm& operator=(const CSHistoryLogForm&) = delete;

    CMForm* getModel() override;
    // Subscribes to the history's changes until close.
    std::int32_t open() override;
    std::int32_t close() override;

    void refreshIfChanged() override;
    void reload() override;
    void refilter() override;
    void clear() override;

private:
    enum class Read { IfChanged, FromStart, Again };
    void read(Read how);
    // Under the model's write lock: appends the lines from the start number on.
    void fetchLines();

    std::unique_ptr<CMHistoryLogForm> m_model;
    std::unique_ptr<ICSObserver> m_observer;
};

// `create` makes a form over the model (which the form then owns); the form belongs to the caller.
class ICSHistoryLogFormFactory : public ICSFactory {
public:
    virtual ICSHistoryLogForm* create(CMContext* context, CMHistoryLogForm* model) = 0;
};

class CSHistoryLogFormFactory final : public ICSHistoryLogFormFactory {
public:
    explicit CSHistoryLogFormFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    ICSHistoryLogForm* create(CMContext* context, CMHistoryLogForm* model) override {
        return new CSHistoryLogForm(m_appFactory, context, model);
    }

private:
    ICSAppFactory* m_appFactory;
};
