// Stand-in maker of the filter-profile service until the service itself is built: it makes none, so the data tabs
// list no profiles and the profile commands do nothing.
#pragma once

#include "engine/datasets/ICSTableViewFilterProfile.h"

class CSTableViewFilterProfileFactory final : public ICSTableViewFilterProfileFactory {
public:
    explicit CSTableViewFilterProfileFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    ICSTableViewFilterProfile* createFilterProfileService() override { return nullptr; }

private:
    ICSAppFactory* m_appFactory;  // not owned
};
