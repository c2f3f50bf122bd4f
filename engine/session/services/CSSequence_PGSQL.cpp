// The object service of sequences.
#include "engine/session/services/CSSequence_PGSQL.h"

#include <memory>
#include <string>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/accessors/ICSSQLService.h"
#include "engine/model/CMSQLGenParam.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMSequence_PGSQL.h"
#include "engine/session/services/ReadLocked.h"

CSSequence_PGSQL::CSSequence_PGSQL(ICSAppFactory* appFactory)
    : CSObjectNamer(appFactory), CSSerializer(appFactory), CSObjectSQLBuilder(appFactory) {}

void CSSequence_PGSQL::collectModelNames(CSUsedNames& usedNames, CMBase* container) {
    collectListNames(usedNames, findAncestorOfType<CMSchema_PGSQL>(container), {CMSchema_PGSQL::PropSequences});
}

void CSSequence_PGSQL::prepareNewObject(CMBase* object, std::int64_t) {
    auto* sequence = dynamic_cast<CMSequence_PGSQL*>(object);
    if (sequence == nullptr) return;
    for (std::string* text : {&sequence->name, &sequence->oldName, &sequence->owner, &sequence->comment,
                              &sequence->acl, &sequence->ownedByTable, &sequence->ownedByColumn}) {
        text->clear();
    }
    for (std::int64_t* number : {&sequence->startValue, &sequence->lastValue, &sequence->increment,
                                 &sequence->minimumValue, &sequence->maximumValue, &sequence->cache}) {
        *number = 0;
    }
    sequence->noMinimum = false;
    sequence->noMaximum = false;
    sequence->isCycled = false;
    sequence->isCalled = false;
}

void CSSequence_PGSQL::obtainPropertySQLs(CMBase* object, CMSQLs& output, CMSQLGenParam& param,
                                          std::int32_t propertyId) {
    auto* sequence = dynamic_cast<CMSequence_PGSQL*>(object);
    if (sequence == nullptr) return;
    if (propertyId != CMSequence_PGSQL::PropOwner && propertyId != CMSequence_PGSQL::PropLastValue &&
        propertyId != CMSequence_PGSQL::PropOwnedByTable && propertyId != CMSequence_PGSQL::PropOwnedByColumn) {
        return;
    }
    ICSAppFactory* appFactory = CSObjectNamer::m_appFactory;
    ICSPropertyAccessorFactory* accessors = appFactory->getPropertyAccessorFactory();

    // The copy stands for the state on the server: without the property (owner, owning column), or for the value
    // the sequence is to be moved to (current value).
    std::unique_ptr<CMSequence_PGSQL> copy;
    readLocked(appFactory, sequence, [&] { copy.reset(sequence->copy()); });
    std::unique_ptr<ICSPropertyAccessor> copyAccessor(accessors->createPropertyAccessor(copy.get()));
    std::unique_ptr<ICSPropertyAccessor> sequenceAccessor(accessors->createPropertyAccessor(sequence));
    if (copyAccessor == nullptr || sequenceAccessor == nullptr) return;
    const bool owningColumn =
        propertyId == CMSequence_PGSQL::PropOwnedByTable || propertyId == CMSequence_PGSQL::PropOwnedByColumn;
    bool copyIsChanged = false;
    copyAccessor->beginWrite();
    switch (propertyId) {
        case CMSequence_PGSQL::PropOwnedByTable:
        case CMSequence_PGSQL::PropOwnedByColumn:
            copyAccessor->setString(CMSequence_PGSQL::PropOwnedByTable, std::string(), 0);
            copyAccessor->setString(CMSequence_PGSQL::PropOwnedByColumn, std::string(), 0);
            break;
        case CMSequence_PGSQL::PropOwner:
            copyAccessor->setString(CMSequence_PGSQL::PropOwner, std::string(), 0);
            break;
        default:  // the current value
            copyIsChanged = true;
            if (copy->lastValue > 0 && copy->increment > 0) {
                copyAccessor->setInt64(CMSequence_PGSQL::PropLastValue, copy->lastValue + copy->increment, 0);
            }
            break;
    }
    // The block may be the one the sequence was created with, which leaves out the very properties set here: the
    // service's copy leaves them in.
    auto serviceParam = std::make_unique<CMSQLGenParam>(param);
    const auto leftOut = serviceParam->objectTypeProperties().find(sequence->getObjectType());
    if (leftOut != serviceParam->objectTypeProperties().end()) {
        leftOut->second.erase(propertyId);
        if (owningColumn) {
            leftOut->second.erase(CMSequence_PGSQL::PropOwnedByTable);
            leftOut->second.erase(CMSequence_PGSQL::PropOwnedByColumn);
        }
    }
    sequenceAccessor->beginRead();
    std::unique_ptr<ICSSQLService> service(appFactory->getSQLServiceFactory()->createSQLService(
        std::move(serviceParam), sequence->getObjectType()));
    if (service != nullptr) {
        if (copyIsChanged) {
            service->obtainAlterSQLs(copyAccessor.get(), sequenceAccessor.get(), output);
        } else {
            service->obtainAlterSQLs(sequenceAccessor.get(), copyAccessor.get(), output);
        }
    }
    sequenceAccessor->endLock();
    copyAccessor->endLock();
}
