// The query tab's model and saved queries by property id.
#include "engine/accessors/CSQueryDesignFormPropertyAccessor.h"

#include "engine/model/CMDataset.h"
#include "engine/model/CMHolder.h"
#include "engine/model/CMQuery.h"
#include "engine/model/CMQueryDesignForm.h"
#include "engine/model/CMSQLResult.h"
#include "engine/model/CMVirtualGroup.h"
#include "engine/runtime/DateTimeFormat.h"

namespace {

CMQueryDesignForm* formOf(CMObject* object) { return dynamic_cast<CMQueryDesignForm*>(object); }
CMQuery* queryOf(CMObject* object) { return dynamic_cast<CMQuery*>(object); }

CMObject* datasetOf(CMSQLResult* result) { return result != nullptr ? result->dataset : nullptr; }

std::string dateText(const STDateTime& time) {
    if (time.month == 0 || time.day == 0) return {};
    return formatDateTime(time, "%Y-%m-%d %H:%M:%S");
}

}  // namespace

bool CSQueryDesignFormPropertyAccessor::getBool(std::int32_t id, std::int32_t index) {
    CMQueryDesignForm* form = formOf(m_accessedObject);
    if (form == nullptr) return false;
    if (id == 13) return form->showProfileAndStatus;
    if (id == 23) return form->limitOn.at(static_cast<std::size_t>(index));
    return false;
}

std::string CSQueryDesignFormPropertyAccessor::getString(std::int32_t id, std::int32_t index) {
    CMQueryDesignForm* form = formOf(m_accessedObject);
    if (form == nullptr) return {};
    const auto at = static_cast<std::size_t>(index);
    switch (id) {
        case 2: return form->resultTitles.at(at);
        case 3: return form->resultStatements.at(at);
        case 7: return form->explainTitles.at(at);
        case 8: return form->explainStatements.at(at);
        case 18: return form->explainIndexNames;
        case 19: return form->explainRawJson;
        default: return {};
    }
}

std::int64_t CSQueryDesignFormPropertyAccessor::getInt64(std::int32_t id, std::int32_t index) {
    CMQueryDesignForm* form = formOf(m_accessedObject);
    if (form == nullptr) return 0;
    const auto at = static_cast<std::size_t>(index);
    switch (id) {
        case 0: return static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(form->sqlText));
        case 5: return form->resultRecords.at(at);
        case 14: return form->explainExecutionTime;
        case 15: return form->explainDocumentsReturned;
        case 16: return form->explainKeysExamined;
        case 17: return form->explainDocumentsExamined;
        case 21: return form->pageNumbers.at(at);
        case 22: return form->pageLimits.at(at);
        default: return 0;
    }
}

double CSQueryDesignFormPropertyAccessor::getDouble(std::int32_t id, std::int32_t index) {
    CMQueryDesignForm* form = formOf(m_accessedObject);
    if (form == nullptr) return 0.0;
    if (id == 4) return form->resultDurations.at(static_cast<std::size_t>(index));
    if (id == 9) return form->explainDurations.at(static_cast<std::size_t>(index));
    return 0.0;
}

CMObject* CSQueryDesignFormPropertyAccessor::getObject(std::int32_t id, std::int32_t index) {
    CMQueryDesignForm* form = formOf(m_accessedObject);
    if (form == nullptr) return nullptr;
    const auto at = static_cast<std::uint64_t>(index);
    switch (id) {
        case 1: return datasetOf(form->results.at(at));
        case 6: return datasetOf(form->explainResults.at(at));
        case 10: return datasetOf(form->profileResult);
        case 11: return datasetOf(form->statusResult);
        case 12: return form->targetHolder;
        case 20: return form->extraObjects.at(at);
        default: return nullptr;
    }
}

std::int32_t CSQueryDesignFormPropertyAccessor::getCount(std::int32_t id) {
    CMQueryDesignForm* form = formOf(m_accessedObject);
    if (form == nullptr) return 0;
    if (id == 1) return static_cast<std::int32_t>(form->results.count());
    if (id == 6) return static_cast<std::int32_t>(form->explainResults.count());
    if (id == 20) return static_cast<std::int32_t>(form->extraObjects.count());
    return 0;
}

void CSQueryDesignFormPropertyAccessor::setBool(std::int32_t id, bool value, std::int32_t index) {
    CMQueryDesignForm* form = formOf(m_accessedObject);
    if (form == nullptr) return;
    if (id == 13) form->showProfileAndStatus = value;
    if (id == 23) form->limitOn.at(static_cast<std::size_t>(index)) = value;
}

void CSQueryDesignFormPropertyAccessor::setInt64(std::int32_t id, std::int64_t value, std::int32_t index) {
    CMQueryDesignForm* form = formOf(m_accessedObject);
    if (form == nullptr) return;
    const auto at = static_cast<std::size_t>(index);
    switch (id) {
        case 0: form->sqlText = reinterpret_cast<const char*>(static_cast<std::intptr_t>(value)); break;
        case 5: form->resultRecords.at(at) = value; break;
        case 12:
            form->setTargetHolder(dynamic_cast<CMHolder*>(reinterpret_cast<CMObject*>(static_cast<std::intptr_t>(value))));
            break;
        case 21: form->pageNumbers.at(at) = value; break;
        case 22: form->pageLimits.at(at) = value; break;
        default: break;
    }
}

void CSQueryDesignFormPropertyAccessor::setObjectProperty(std::int32_t id, CMObject* object) {
    CMQueryDesignForm* form = formOf(m_accessedObject);
    if (form != nullptr && id == 12) form->setTargetHolder(dynamic_cast<CMHolder*>(object));
}

void CSQueryDesignFormPropertyAccessor::_setObject(std::int32_t id, CMObject* object, std::int32_t) {
    setObjectProperty(id, object);
}

bool CSQueryPropertyAccessor::getBool(std::int32_t id, std::int32_t) {
    CMQuery* query = queryOf(m_accessedObject);
    if (query == nullptr) return false;
    if (id == 8) return query->outsideFile;
    if (id == 9) return query->isCloudFile();
    if (id == 10) return query->isDirty();
    return false;
}

std::string CSQueryPropertyAccessor::getString(std::int32_t id, std::int32_t) {
    CMQuery* query = queryOf(m_accessedObject);
    if (query == nullptr) return {};
    switch (id) {
        case 0: return query->name;
        case 1: return query->getName();
        case 4: return dateText(query->creationTime);
        case 5: return dateText(query->modificationTime);
        case 6: return dateText(query->accessTime);
        case 7: return query->getPath();
        case 11: return query->getCreatedBy();
        case 12: return query->getModifiedBy();
        default: return {};
    }
}

std::int64_t CSQueryPropertyAccessor::getInt64(std::int32_t id, std::int32_t) {
    CMQuery* query = queryOf(m_accessedObject);
    if (query == nullptr) return 0;
    switch (id) {
        case 3: return query->size;
        case 13: return query->getCreatedTime();
        case 14: return query->getModifiedTime();
        case 15: return query->getFileSize();
        default: return 0;
    }
}

CMObject* CSQueryPropertyAccessor::getObject(std::int32_t id, std::int32_t) {
    CMQuery* query = queryOf(m_accessedObject);
    return query != nullptr && id == 2 ? query->getVirtualGroup() : nullptr;
}

void CSQueryPropertyAccessor::setBool(std::int32_t id, bool value, std::int32_t) {
    CMQuery* query = queryOf(m_accessedObject);
    if (query == nullptr) return;
    if (id == 8) query->outsideFile = value;
    if (id == 9) query->setCloudFile(value);
    if (id == 10) query->setDirty(value);
}

void CSQueryPropertyAccessor::setString(std::int32_t id, const std::string& value, std::int32_t) {
    CMQuery* query = queryOf(m_accessedObject);
    if (query == nullptr) return;
    if (id == 0) query->name = value;
    if (id == 7) query->setPath(value);
    if (id == 11) query->setCreatedBy(value);
    if (id == 12) query->setModifiedBy(value);
}

void CSQueryPropertyAccessor::setInt64(std::int32_t id, std::int64_t value, std::int32_t) {
    CMQuery* query = queryOf(m_accessedObject);
    if (query == nullptr) return;
    if (id == 3) query->size = value;
    if (id == 13) query->setCreatedTime(value);
    if (id == 14) query->setModifiedTime(value);
    if (id == 15) query->setFileSize(value);
}

void CSQueryPropertyAccessor::setObjectProperty(std::int32_t id, CMObject* object) {
    CMQuery* query = queryOf(m_accessedObject);
    if (query == nullptr || id != 2) return;
    if (auto* group = dynamic_cast<CMVirtualGroup*>(object)) query->setVirtualGroup(group);
}

void CSQueryPropertyAccessor::_setObject(std::int32_t id, CMObject* object, std::int32_t) {
    setObjectProperty(id, object);
}
