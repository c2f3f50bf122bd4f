// The virtual-group service's membership operations: taking objects out of their project's virtual groups and
// putting objects into a group, in the model. Keeping the groups in their file comes with the controller's
// virtual-group operations.
#pragma once

#include "engine/runtime/ICSVirtualGroupService.h"

class CSVirtualGroupService final : public ICSVirtualGroupService {
public:
    explicit CSVirtualGroupService(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    void removeObjects(const COList<CMBase*>& objects) override;
    void addObjects(const COList<CMBase*>& objects, CMVirtualGroup* group) override;

private:
    ICSAppFactory* m_appFactory;  // not owned
};

class CSVirtualGroupServiceFactory final : public ICSVirtualGroupServiceFactory {
public:
    explicit CSVirtualGroupServiceFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    ICSVirtualGroupService* create() override { return new CSVirtualGroupService(m_appFactory); }

private:
    ICSAppFactory* m_appFactory;  // not owned
};
