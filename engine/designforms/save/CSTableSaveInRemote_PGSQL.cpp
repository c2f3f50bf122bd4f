// The table designer's saver.
#include "engine/designforms/save/CSTableSaveInRemote_PGSQL.h"

#include <memory>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/accessors/ICSSQLService.h"
#include "engine/model/CMDesignForm.h"
#include "engine/model/CMIndex_PGSQL.h"
#include "engine/model/CMRule_PGSQL.h"
#include "engine/model/CMSQLGenParam.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/model/CMTrigger_PGSQL.h"
#include "engine/runtime/CSErrorReport.h"
#include "engine/sqltext/CMSQLs.h"

void CSTableSaveInRemote_PGSQL::_beginSave(CMDesignForm* model) {
    _endSave(model);
    makeAccessors(model);
    if (m_editingAccessor != nullptr) m_editingAccessor->beginWrite();
}

void CSTableSaveInRemote_PGSQL::_setObjectName(CMBase* object, const std::string& name) {
    CSObjectSaveInRemote_PGSQL::_setObjectName(object, name);
    auto* table = dynamic_cast<CMTable_PGSQL*>(object);
    if (table == nullptr) return;
    if (auto* indexes = table->getIndexes()) {
        for (std::uint64_t i = 0; i < indexes->count(); ++i) indexes->at(i)->tableName = name;
    }
    if (auto* rules = table->getRules()) {
        for (std::uint64_t i = 0; i < rules->count(); ++i) rules->at(i)->tableName = name;
    }
    if (auto* triggers = table->getTriggers()) {
        for (std::uint64_t i = 0; i < triggers->count(); ++i) triggers->at(i)->tableName = name;
    }
}

std::int32_t CSTableSaveInRemote_PGSQL::generate(CMDesignForm* model, bool creating, bool forceCreate,
                                                 const std::string& rememberedName, CMSQLs& sqls) {
    std::unique_ptr<CMSQLGenParam> param = makeGenParam(model);
    // A table saved as a copy of a named one must not repeat its constraint names.
    if (creating) param->nameConstraints = !(forceCreate && !rememberedName.empty());
    makeSQLService(model, std::move(param));
    if (m_sqlService == nullptr || m_editingAccessor == nullptr || (!creating && m_baselineAccessor == nullptr)) {
        return static_cast<std::int32_t>(
            reportEngineError(m_appFactory, "", "No statements can be built for this kind of object."));
    }
    m_editingAccessor->beginRead();
    std::int32_t code = 0;
    if (creating) {
        code = m_sqlService->obtainCreateSQLs(m_editingAccessor, sqls);
    } else {
        m_baselineAccessor->beginRead();
        code = m_sqlService->obtainAlterSQLs(m_editingAccessor, m_baselineAccessor, sqls);
        m_baselineAccessor->endLock();
    }
    m_editingAccessor->endLock();
    return code;
}

std::int32_t CSTableSaveInRemote_PGSQL::save(CMDesignForm* model, bool forceCreate, std::int32_t& state) {
    state = kSaveStateNothing;
    if (model == nullptr) return 0;
    // A duplicate is altered against its baseline unless it is saved as new.
    const bool creating = model->getDesignMode() == CMDesignForm::DesignNew || forceCreate;
    _beginSave(model);
    auto* editing = dynamic_cast<CMBase*>(model->getEditingObject());
    auto* baseline = dynamic_cast<CMBase*>(model->getBaselineObject());
    std::int32_t code = 0;
    CMSQLs sqls;
    if (editing == nullptr) {
        code = static_cast<std::int32_t>(reportEngineError(m_appFactory, "", "The designer holds no object to save."));
    } else {
        _setObjectName(editing, editing->name);
        code = generate(model, creating, forceCreate, baseline != nullptr ? baseline->name : std::string(), sqls);
    }
    // Statements of a generation that failed part-way are never sent.
    if (code == 0) code = _execute(model, editing, sqls, state);
    _endSave(model);
    return code;
}

std::int32_t CSTableSaveInRemote_PGSQL::obtainSQLPreview(CMDesignForm* model, bool forceCreate, std::string& name,
                                                         std::string& text) {
    text.clear();
    if (model == nullptr) return 0;
    if (name.empty()) name = kUntitled;
    const bool creating = model->getDesignMode() == CMDesignForm::DesignNew || forceCreate;
    _beginSave(model);
    auto* editing = dynamic_cast<CMBase*>(model->getEditingObject());
    auto* baseline = dynamic_cast<CMBase*>(model->getBaselineObject());
    std::string remembered;
    std::int32_t code = 0;
    CMSQLs sqls;
    if (editing != nullptr) {
        remembered = editing->name;
        _setObjectName(editing, creating ? name : editing->name);
        // Constraint naming follows the same rule as the save, so that the preview shows what a save sends.
        code = generate(model, creating, forceCreate, baseline != nullptr ? baseline->name : std::string(), sqls);
    }
    _endSave(model);
    text = previewText(model, sqls);
    if (creating && editing != nullptr) _setObjectName(editing, remembered);
    return code;
}
