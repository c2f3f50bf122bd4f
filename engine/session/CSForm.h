// CSForm: the shared base of the tool forms and the design forms.
#pragma once

#include <cstdint>
#include <string>

#include "engine/model/ICSForm.h"
#include "engine/runtime/ICSAppFactory.h"

class CMContext;
class CMObject;
class ICSPropertyAccessor;

// Holds the application factory and the root context it hands to every service it makes, and the object the window
// works under (set by the window, never owned). Every concrete form supplies its model.
class CSForm : public virtual ICSForm {
public:
    CSForm(ICSAppFactory* appFactory, CMContext* context) : m_context(context), m_appFactory(appFactory) {}

    CMBase* getObject() override { return m_object; }
    void setObject(CMBase* object) override { m_object = object; }
    bool isRelatedTo(CMBase* object) override;
    std::int32_t open() override { return 0; }
    std::int32_t close() override { return 0; }
    void performCommand(CMVariantMap*) override {}

    // Adds the object to the recently opened objects when the recent-objects list takes it for the form kind.
    virtual void recordRecentObject(const std::string& name, CMBase* object, std::int32_t formKind,
                                    std::int32_t flag);

protected:
    // The object's accessor with a read or write lock begun; owned by the caller, who gives it back through
    // releaseAccessor. Null when the factory serves no accessor for the object.
    ICSPropertyAccessor* accessorForRead(CMObject* object);
    ICSPropertyAccessor* accessorForWrite(CMObject* object);
    // Ends the accessor's lock and deletes it; null is ignored.
    void releaseAccessor(ICSPropertyAccessor* accessor);

    CMBase* m_object = nullptr;   // not owned
    CMContext* m_context;         // not owned
    ICSAppFactory* m_appFactory;  // not owned
};
