// Jump-list sections: the entry of one jump, the positional sections of the four window lists and the auto-save
// section keyed by location digest.
#include "engine/session/CSJumpReadWrite.h"

#include <algorithm>
#include <cctype>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/formats/COJson.h"
#include "engine/model/CMJump.h"
#include "engine/runtime/CSBridgeCallbacks.h"
#include "engine/runtime/DatabaseTypes.h"
#include "engine/runtime/FormTypes.h"
#include "engine/runtime/ICSDataConverter.h"
#include "engine/runtime/ICSGarbageCenter.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/runtime/StringCompare.h"

namespace {

constexpr const char* kAutoSaves = "autosaves";
// Favorites always read back with at least this many slots, empty ones included.
constexpr std::uint64_t kFavoriteSlots = 10;

const char* sectionKey(int listType) {
    switch (listType) {
        case CMJumpListType::Favorites:
            return "favorites";
        case CMJumpListType::Recents:
            return "recents";
        case CMJumpListType::Continues:
            return "continues";
        case CMJumpListType::Startups:
            return "startups";
        default:
            return nullptr;
    }
}

std::string projectTypeName(int kind) {
    switch (kind) {
        case 0:
            return "Local";
        case 1:
            return "Cloud";
        default:
            return {};
    }
}

int projectTypeFromName(const std::string& name) { return isEqualStringIgnoreCase(name, "Cloud") ? 1 : 0; }

void saveSection(const std::string& key, const COPlistValue& section) {
    const STBridgeCallbacks callbacks = CSBridgeCallbacks::current();
    if (callbacks.writeInfoData) callbacks.writeInfoData(key, section);
}

std::string readString(const COPlistValue& entry, const char* key, bool& present) {
    const COPlistValue* value = entry.member(key);
    present = value != nullptr;
    return present ? value->getString() : std::string();
}

// The entry under the position's decimal key; null when there is none.
const COPlistValue* positionEntry(const COPlistValue& section, std::uint64_t position) {
    return section.member(std::to_string(position));
}

}  // namespace

bool readInfoSection(const std::string& key, COPlistValue& section) {
    const STBridgeCallbacks callbacks = CSBridgeCallbacks::current();
    if (!callbacks.readInfoData) return false;
    // A section the information list does not have yet reads as an empty one.
    COPlistValue loaded;
    section = callbacks.readInfoData(key, loaded) ? std::move(loaded) : COPlistValue::dictionary();
    return true;
}

void CSJumpReadWrite_MAC::discard(CMJump* jump) {
    m_appFactory->getGarbageCenterFactory()->getShared()->addGarbage(jump);
}

void CSJumpReadWrite_MAC::writeEntry(CMJump* jump, COPlistValue& entry) {
    CSPropertyAccessorScope lock(m_appFactory, jump, CSPropertyAccessorScope::Lock::Read);
    entry.setMember("name", jump->name);
    entry.setMember("shouldselectholder", jump->selectHolder);
    if (const CMHolderPath* path = jump->getHolderPath()) {
        entry.setMember("projectownerid", path->projectOwnerId);
        entry.setMember("projectname", path->projectName);
        entry.setMember("projecttype", projectTypeName(path->projectKind));
        entry.setMember("projectuuid", path->projectId);
        entry.setMember("serveruuid", path->connectionId);
        entry.setMember("servername", path->serverName);
        entry.setMember("conntype", databaseTypeCodeName(path->serverType));
        entry.setMember("catalogname", path->catalogName);
        entry.setMember("schemaname", path->schemaName);
    }
    entry.setMember("formtype", formTypeName(jump->formType));
    entry.setMember("formobjecttype", objectTypeName(jump->formObjectType));
    entry.setMember("formobjectjson", jump->formObjectText());
    entry.setMember("windowlevel", jump->windowLevel);
}

void CSJumpReadWrite_MAC::readEntry(const COPlistValue& entry, CMJump* jump) {
    CSPropertyAccessorScope lock(m_appFactory, jump, CSPropertyAccessorScope::Lock::Write);
    bool present = false;
    std::string text = readString(entry, "name", present);
    if (present) jump->name = text;
    if (const COPlistValue* flag = entry.member("shouldselectholder")) jump->selectHolder = flag->getBool();
    if (CMHolderPath* path = jump->getHolderPath()) {
        struct StringKey {
            const char* key;
            std::string* member;
        };
        for (const StringKey& field :
             {StringKey{"projectownerid", &path->projectOwnerId}, StringKey{"projectname", &path->projectName},
              StringKey{"projectuuid", &path->projectId}, StringKey{"serveruuid", &path->connectionId},
              StringKey{"servername", &path->serverName}, StringKey{"catalogname", &path->catalogName},
              StringKey{"schemaname", &path->schemaName}}) {
            text = readString(entry, field.key, present);
            if (present) *field.member = text;
        }
        text = readString(entry, "projecttype", present);
        if (present) path->projectKind = projectTypeFromName(text);
        text = readString(entry, "conntype", present);
        if (present) path->serverType = databaseTypeFromCodeName(text);
    }
    text = readString(entry, "formtype", present);
    if (present) jump->formType = formTypeFromName(text);
    text = readString(entry, "formobjecttype", present);
    if (!text.empty()) jump->formObjectType = objectTypeFromName(text);
    text = readString(entry, "formobjectjson", present);
    if (!text.empty()) jump->setFormObjectJson(new COJson(text));
    if (const COPlistValue* level = entry.member("windowlevel")) {
        jump->windowLevel = static_cast<std::int32_t>(level->getInteger());
    }
}

void CSJumpReadWrite_MAC::readJumps(COList<CMJump*>* list, int listType, std::int32_t index) {
    const char* key = sectionKey(listType);
    if (key == nullptr || list == nullptr) return;
    COPlistValue section;
    if (!readInfoSection(key, section)) return;
    const COPlistValue::Dictionary* entries = section.asDictionary();
    std::uint64_t count = entries != nullptr ? entries->size() : 0;
    if (listType == CMJumpListType::Favorites) count = std::max(count, kFavoriteSlots);

    if (index < 0) {
        while (list->count() > count) {
            CMJump* last = list->at(list->count() - 1);
            list->removeAt(list->count() - 1);
            discard(last);
        }
    }
    for (std::uint64_t position = 0; position < count; ++position) {
        if (index >= 0 && position != static_cast<std::uint64_t>(index)) continue;
        CMJump* jump = nullptr;
        if (position < list->count()) {
            jump = list->at(position);
        } else if (index < 0) {
            jump = new CMJump;
            list->add(jump);
        } else {
            jump = list->at(position);  // one position must exist: the list refuses it otherwise
        }
        jump->reset();
        // Positions are read as the unbroken run "0" to "count - 1"; an entry above a gap is never reached.
        if (const COPlistValue* entry = positionEntry(section, position)) readEntry(*entry, jump);
    }
}

void CSJumpReadWrite_MAC::writeJumps(COList<CMJump*>* list, int listType, std::int32_t index) {
    const char* key = sectionKey(listType);
    if (key == nullptr || list == nullptr) return;
    COPlistValue section = COPlistValue::dictionary();
    if (index >= 0) {
        readInfoSection(key, section);
        if (!section.isDictionary()) section = COPlistValue::dictionary();
    }
    for (std::uint64_t position = 0; position < list->count(); ++position) {
        if (index >= 0 && position != static_cast<std::uint64_t>(index)) continue;
        CMJump* jump = list->at(position);
        if (jump == nullptr) continue;
        COPlistValue entry = COPlistValue::dictionary();
        writeEntry(jump, entry);
        section.setMember(std::to_string(position), std::move(entry));
    }
    saveSection(key, section);
}

void CSJumpReadWrite_MAC::clearJumps(COList<CMJump*>*, int listType, std::int32_t index) {
    const char* key = sectionKey(listType);
    if (key == nullptr) return;
    COPlistValue section = COPlistValue::dictionary();
    if (index >= 0) {
        readInfoSection(key, section);
        if (!section.isDictionary()) section = COPlistValue::dictionary();
        // The entry stays as an empty dictionary, which reads back as an empty jump.
        section.setMember(std::to_string(index), COPlistValue::dictionary());
    }
    saveSection(key, section);
}

std::string CSAutoSaveJumpReadWrite_MAC::entryKey(CMJump* jump) {
    const auto* followUp = dynamic_cast<const CMAutoSaveJumpFollowUpInfo*>(jump->getFollowUpInfo());
    if (followUp == nullptr) return {};
    const auto& locations = followUp->getLocations();
    // The first location's file path, unique to its window: windows whose texts have the same keys (every window
    // that names none) would otherwise share one entry, and a crash would keep only one of them.
    std::string digest = m_appFactory->getDataConverterFactory()->getShared()->md5(
        locations.empty() ? std::string() : locations.begin()->second);
    std::transform(digest.begin(), digest.end(), digest.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return digest;
}

void CSAutoSaveJumpReadWrite_MAC::writeJumps(COList<CMJump*>* list, int, std::int32_t index) {
    if (list == nullptr) return;
    COPlistValue section = COPlistValue::dictionary();
    if (index >= 0) {
        readInfoSection(kAutoSaves, section);
        if (!section.isDictionary()) section = COPlistValue::dictionary();
    }
    for (std::uint64_t position = 0; position < list->count(); ++position) {
        if (index >= 0 && position != static_cast<std::uint64_t>(index)) continue;
        CMJump* jump = list->at(position);
        if (jump == nullptr) continue;
        COPlistValue entry = COPlistValue::dictionary();
        writeEntry(jump, entry);
        {
            CSPropertyAccessorScope lock(m_appFactory, jump, CSPropertyAccessorScope::Lock::Read);
            if (const auto* followUp = dynamic_cast<const CMAutoSaveJumpFollowUpInfo*>(jump->getFollowUpInfo())) {
                COJson locations;
                locations.setArray();
                for (const auto& [key, path] : followUp->getLocations()) {
                    ICOJsonValue* element = locations.appendNew();
                    element->setObject();
                    element->addMember("key")->setString(key);
                    element->addMember("path")->setString(path);
                }
                entry.setMember("autosavelocations", locations.toString());
                entry.setMember("autosavecomplete", followUp->complete);
                entry.setMember("autosaveexternalquerypath", followUp->externalQueryPath);
            }
        }
        section.setMember(entryKey(jump), std::move(entry));
    }
    saveSection(kAutoSaves, section);
}

void CSAutoSaveJumpReadWrite_MAC::readJumps(COList<CMJump*>* list, int, std::int32_t index) {
    if (list == nullptr) return;
    COPlistValue section;
    if (!readInfoSection(kAutoSaves, section)) return;
    const COPlistValue::Dictionary* entries = section.asDictionary();
    if (entries == nullptr) return;
    std::vector<std::string> keys;
    for (const auto& entry : *entries) keys.push_back(entry.first);
    const std::uint64_t count = keys.size();

    if (index < 0) {
        while (list->count() > count) {
            CMJump* last = list->at(list->count() - 1);
            list->removeAt(list->count() - 1);
            discard(last);
        }
    }
    for (std::uint64_t position = 0; position < count; ++position) {
        if (index >= 0 && position != static_cast<std::uint64_t>(index)) continue;
        CMJump* jump = nullptr;
        std::string key;
        if (position < list->count()) {
            jump = list->at(position);
            key = entryKey(jump);
        } else if (index < 0) {
            jump = new CMJump;
            list->add(jump);
            key = keys[position];
        } else {
            jump = list->at(position);  // the caller passes a position within the list
        }
        const COPlistValue* entry = section.member(key);
        if (entry == nullptr) continue;
        readEntry(*entry, jump);

        CSPropertyAccessorScope lock(m_appFactory, jump, CSPropertyAccessorScope::Lock::Write);
        auto* followUp = new CMAutoSaveJumpFollowUpInfo;
        followUp->setOwningJump(jump);
        CMAutoSaveJumpFollowUpInfo::Locations locations;
        bool present = false;
        const std::string text = readString(*entry, "autosavelocations", present);
        if (present) {
            if (!text.empty()) {
                COJson array(text);
                if (array.isValid() && array.isArray()) {
                    for (unsigned i = 0; i < array.size(); ++i) {
                        ICOJsonValue* element = array.getElement(i);
                        if (element == nullptr || !element->isObject()) continue;
                        ICOJsonValue* keyValue = element->getMember("key");
                        ICOJsonValue* pathValue = element->getMember("path");
                        const std::string locationKey =
                            keyValue != nullptr && keyValue->isString() ? keyValue->getString() : std::string();
                        const std::string path =
                            pathValue != nullptr && pathValue->isString() ? pathValue->getString() : std::string();
                        if (!path.empty()) locations[locationKey] = path;
                    }
                }
            }
        } else {
            const std::string single = readString(*entry, "autosavelocation", present);
            if (present) locations[""] = single;
        }
        followUp->setLocations(locations);
        if (const COPlistValue* flag = entry->member("autosavecomplete")) followUp->complete = flag->getBool();
        followUp->externalQueryPath = readString(*entry, "autosaveexternalquerypath", present);
        jump->setFollowUpInfo(followUp);
    }
}

void CSAutoSaveJumpReadWrite_MAC::clearJumps(COList<CMJump*>* list, int, std::int32_t index) {
    COPlistValue section = COPlistValue::dictionary();
    if (list != nullptr && index >= 0 && static_cast<std::uint64_t>(index) < list->count()) {
        readInfoSection(kAutoSaves, section);
        if (auto* entries = section.asDictionary()) {
            entries->erase(entryKey(list->at(static_cast<std::uint64_t>(index))));
        } else {
            section = COPlistValue::dictionary();
        }
    }
    saveSection(kAutoSaves, section);
}
