// The profile-action base and the profile-action factory.
#include "engine/runtime/CSProfileAction.h"

std::int32_t CSProfileAction::loadProfile(const std::string&, CMObject*) { return 0; }

std::int32_t CSProfileAction::readProfileContent(CMObject*) { return 0; }

std::int32_t CSProfileAction::saveProfile(CMObject*, bool) { return 0; }

ICSProfileAction* CSProfileActionFactory::create(std::int32_t objectType, CMContext* context) {
    CSProfileActionMaker maker = m_makers.find(objectType);
    return maker != nullptr ? maker(m_appFactory, context) : nullptr;
}

void CSProfileActionFactory::registerAction(std::int32_t objectType, CSProfileActionMaker maker) {
    m_makers.set(objectType, maker);
}
