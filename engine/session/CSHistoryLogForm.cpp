// The history window's engine form.
#include "engine/session/CSHistoryLogForm.h"

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/connections/ICSHistoryLogCenter.h"
#include "engine/model/CMHistoryLogForm.h"
#include "engine/runtime/ICSNotificationCenter.h"

CSHistoryLogForm::CSHistoryLogForm(ICSAppFactory* appFactory, CMContext* context, CMHistoryLogForm* model)
    : CSForm(appFactory, context), m_model(model) {}

CSHistoryLogForm::~CSHistoryLogForm() { m_observer.reset(); }

CMForm* CSHistoryLogForm::getModel() { return m_model.get(); }

std::int32_t CSHistoryLogForm::open() {
    if (std::int32_t code = CSForm::open()) return code;
    ICSNotificationCenter* centre = m_appFactory->getNotificationCenterFactory()->getShared();
    CMHistoryLogForm* model = m_model.get();
    ICSAppFactory* appFactory = m_appFactory;
    m_observer.reset(centre->addObserver(CSNotificationName::HistoryLogItemAdded, nullptr,
                                         [appFactory, model](std::string, void*, void*) {
                                             CSPropertyAccessorScope scope(appFactory, model,
                                                                           CSPropertyAccessorScope::Lock::Write);
                                             model->hasNewEntries = true;
                                         }));
    return 0;
}

std::int32_t CSHistoryLogForm::close() {
    m_observer.reset();
    return CSForm::close();
}

void CSHistoryLogForm::fetchLines() {
    CMHistoryLogForm& model = *m_model;
    STHistoryLogFilter filter;
    filter.text = model.filterText;
    filter.errorsOnly = model.errorsOnly;
    const bool shown[] = {model.showDate,      model.showTime,  model.showServerName,   model.showSessionId,
                          model.showConnectionType, model.showExtra, model.showExecuteTime};
    for (int field = 0; field < 7; ++field) {
        if (shown[field]) filter.fields.insert(field);
    }
    ICSHistoryLogCenter* centre = m_appFactory->getHistoryLogCenterFactory()->sharedCenter(m_context);
    std::uint64_t total = 0;
    for (std::string& line : centre->readLines(model.startNumber, &filter, &total)) model.lines.push_back(line);
    model.totalCount = total;
}

void CSHistoryLogForm::read(Read how) {
    ICSPropertyAccessor* accessor = accessorForWrite(m_model.get());
    if (how != Read::IfChanged || m_model->hasNewEntries) {
        m_model->lines.clear();
        if (how == Read::FromStart) m_model->startNumber = 0;
        fetchLines();
        m_model->hasNewEntries = false;
    }
    releaseAccessor(accessor);
}

void CSHistoryLogForm::refreshIfChanged() { read(Read::IfChanged); }
void CSHistoryLogForm::reload() { read(Read::FromStart); }
void CSHistoryLogForm::refilter() { read(Read::Again); }

void CSHistoryLogForm::clear() {
    ICSPropertyAccessor* accessor = accessorForWrite(m_model.get());
    m_model->lines.clear();
    m_model->startNumber = m_model->totalCount;
    releaseAccessor(accessor);
}
