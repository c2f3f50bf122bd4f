// The filter profiles of the data tabs in the application's user defaults, under "filterwizardprofiles": a
// dictionary from profile name to one dictionary per filter condition, in list order.
#pragma once

#include "engine/datasets/ICSTableViewFilterProfile.h"

class CSUserDefaults;

class CSTableViewFilterProfile : public ICSTableViewFilterProfile {
public:
    explicit CSTableViewFilterProfile(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}

protected:
    ICSAppFactory* m_appFactory;  // not owned
};

// Kept in a user-defaults domain: the application's standard one unless another is given (not owned).
class CSTableViewFilterProfile_MAC : public CSTableViewFilterProfile {
public:
    explicit CSTableViewFilterProfile_MAC(ICSAppFactory* appFactory, CSUserDefaults* defaults = nullptr);

    void loadFilterProfileNames(CMTableViewForm* model) override;
    std::int32_t loadFilterProfile(CMTableViewForm* model, const std::string& name) override;
    std::int32_t saveFilterProfile(CMTableViewForm* model, const std::string& name) override;
    std::int32_t deleteFilterProfile(CMTableViewForm* model, const std::string& name) override;

private:
    CSUserDefaults& defaults();
    // Records "1" with the message and answers its number.
    std::int32_t report(const std::string& message);

    CSUserDefaults* m_defaults;
};

class CSTableViewFilterProfileFactory final : public ICSTableViewFilterProfileFactory {
public:
    explicit CSTableViewFilterProfileFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    ICSTableViewFilterProfile* createFilterProfileService() override;

private:
    ICSAppFactory* m_appFactory;
};
