// The maintain form: the engine side of the object list's maintenance tab. Its model holds the selected objects,
// the action and the last result; the form owns the maintainer of its database kind that does the work.
#pragma once

#include <cstdint>

#include "engine/model/ICSForm.h"
#include "engine/runtime/ICSAppFactory.h"

class CMContext;
class CMMaintainForm;
class ICSObjectMaintainer;

class ICSMaintainForm : public virtual ICSForm {
public:
    // The maintainer whose notifications the tab observes (the subject of its events); null for a database kind
    // without one.
    virtual ICSObjectMaintainer* getMaintainer() = 0;
    // Runs the model's action on the model's objects; 0 or the error number of the run.
    virtual std::int32_t execute() = 0;
    // Counts the rows of the model's objects; the counts arrive as "CSMaintainFormUpdateRowCount".
    virtual void fetchRowsCount() = 0;
};

class CSMaintainForm : public ICSMaintainForm {
public:
    CSMaintainForm(ICSAppFactory* appFactory, CMContext* context, std::int32_t databaseKind);
    ~CSMaintainForm() override;
    CSMaintainForm(const CSMaintainForm&) = delete;
    CSMaintainForm& operator=(const CSMaintainForm&) = delete;

    CMForm* getModel() override;
    CMBase* getObject() override { return nullptr; }
    void setObject(CMBase*) override {}
    // A maintain form never follows the objects it maintains.
    bool isRelatedTo(CMBase*) override { return false; }
    std::int32_t open() override { return 0; }
    std::int32_t close() override { return 0; }
    void performCommand(CMVariantMap*) override {}

    ICSObjectMaintainer* getMaintainer() override { return m_maintainer; }
    std::int32_t execute() override;
    void fetchRowsCount() override;

private:
    CMMaintainForm* m_model;             // owned
    ICSAppFactory* m_appFactory;         // not owned
    CMContext* m_context;                // not owned
    ICSObjectMaintainer* m_maintainer;   // owned; null for a kind without a maintainer
};

// Makes the maintain forms of the maintenance tabs; form kinds 41 to 46 serve the database kinds 1, 6, 2, 5, 3 and
// 4 in that order.
class CSMaintainFormFactory {
public:
    explicit CSMaintainFormFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    // A new form owned by the caller.
    ICSMaintainForm* create(CMContext* context, std::int32_t databaseKind);
    // The database kind of a maintenance form kind; 0 for any other form kind.
    static std::int32_t databaseKindOfFormKind(std::int32_t formKind);

private:
    ICSAppFactory* m_appFactory;  // not owned
};
