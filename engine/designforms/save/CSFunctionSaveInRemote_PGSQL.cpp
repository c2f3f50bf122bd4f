// The function and procedure saver: the trial creation that guards a routine's replacement, and the preview that
// reads the routine's name from its definition text.
#include "engine/designforms/save/CSFunctionSaveInRemote_PGSQL.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <random>

#include "engine/datasets/ICSConnRDBMS.h"
#include "engine/model/CMDesignForm.h"
#include "engine/model/CMFunction_PGSQL.h"
#include "engine/model/CMSchema.h"
#include "engine/runtime/CSErrorReport.h"
#include "engine/runtime/ICSSQLHelper.h"
#include "engine/runtime/StringCompare.h"
#include "engine/runtime/StringTransform.h"
#include "engine/sqltext/CMSQLs.h"
#include "platform/routineparser/RoutineHeaderAccessors.h"

namespace {

constexpr int kPostgreSQL = 2;

struct ParseFree {
    void operator()(dparser_result* result) const { dparser_free(result); }
};
using ParseResult = std::unique_ptr<dparser_result, ParseFree>;

// The routine header of a definition that parsed without errors; null (with the result released) otherwise.
ParseResult parseHeader(const std::string& definition, const dparser_routine*& header) {
    header = nullptr;
    ParseResult result(dparser_create(kPostgreSQL, definition.c_str(), 0));
    if (result == nullptr || dparser_number_of_error(result.get()) != 0) return nullptr;
    header = dparserPrimaryRoutineAt(result.get(), 0);
    if (header == nullptr) header = dparserSecondaryRoutineAt(result.get(), 0);
    return header != nullptr ? std::move(result) : nullptr;
}

// The routine's own name of a written, possibly schema-qualified name: the part after the last dot outside
// quotes, as the server would store it.
std::string unqualifiedName(const std::string& written) {
    std::size_t start = 0;
    bool quoted = false;
    for (std::size_t i = 0; i < written.size(); ++i) {
        if (written[i] == '"') quoted = !quoted;
        if (written[i] == '.' && !quoted) start = i + 1;
    }
    return routineIdentifierOf(std::string_view(written).substr(start));
}

}  // namespace

std::string CSFunctionSaveInRemote_PGSQL::trialDefinition(const std::string& definition, const std::string& name,
                                                          std::size_t nameEnd, const std::string& trialName) {
    std::string copy = definition;
    const std::size_t limit = std::min(nameEnd, definition.size());
    if (name.empty()) {
        copy.insert(limit, trialName);
        return copy;
    }
    if (limit < name.size()) return copy;
    const std::size_t found = definition.rfind(name, limit - name.size());
    if (found != std::string::npos) copy.replace(found, name.size(), trialName);
    return copy;
}

std::string CSFunctionSaveInRemote_PGSQL::uniqueTrialName() {
    static std::atomic<std::uint32_t> counter{0};
    static thread_local std::mt19937 random{std::random_device{}()};
    char suffix[40];
    std::snprintf(suffix, sizeof suffix, "_%x_%x_%08x", static_cast<unsigned>(getpid()),
                  static_cast<unsigned>(counter.fetch_add(1)), static_cast<unsigned>(random()));
    return std::string(kTrialNameStem) + suffix;
}

std::int32_t CSFunctionSaveInRemote_PGSQL::tryDefinition(ICSConnRDBMS* connection, CMFunction_PGSQL* function) {
    if (connection == nullptr || function == nullptr) return 0;
    const dparser_routine* header = nullptr;
    ParseResult parsed = parseHeader(function->fullDefinition, header);
    if (parsed == nullptr) return 0;
    const std::string written = stringFromCString(dparserNodeName(header));
    const std::size_t nameEnd = dparserNodeNumber(header);
    parsed.reset();

    ICSSQLHelper* helper = m_sqlHelperFactory->sharedSQLHelper(kPostgreSQL);
    const auto* schema = findAncestorOfType<CMSchema>(function->getParent());
    std::string trialName = helper->quoteIdentifier(uniqueTrialName(), 0);
    // A name written with its schema keeps the schema written; an unqualified one gets the routine's own.
    const std::string& text = function->fullDefinition;
    const std::size_t limit = std::min(nameEnd, text.size());
    const std::size_t at = !written.empty() && limit >= written.size() ? text.rfind(written, limit - written.size())
                                                                       : std::string::npos;
    const bool qualified = at != std::string::npos && at > 0 && text[at - 1] == '.';
    if (schema != nullptr && !qualified) trialName = helper->quoteIdentifier(schema->name, 0) + "." + trialName;
    std::string trial = trialDefinition(function->fullDefinition, written, nameEnd, trialName);
    trimInPlace(trial);

    // The trial lives only inside a transaction that is always rolled back: nothing of it can remain.
    if (const std::int32_t code = connection->beginTransaction()) return code;
    std::int32_t code = connection->executeAndDiscard(trial);
    if (code != 0) code = reportFailedStatement(code, trimString(function->fullDefinition));
    if (const std::int32_t rolledBack = connection->rollback()) {
        // The server drops an open transaction with its session; the rollback's own failure adds nothing.
        discardEngineError(m_appFactory, static_cast<std::uint32_t>(rolledBack));
    }
    return code;
}

std::int32_t CSFunctionSaveInRemote_PGSQL::_execute(CMDesignForm*, CMBase* object, CMSQLs& sqls,
                                                    std::int32_t& state) {
    return runOnHolderSession(object != nullptr ? object->getParent() : nullptr, state,
                              [&](ICSConnRDBMS* connection, RunProgress& progress) {
                                  // Only a replacement that drops the routine first can lose it; a plain CREATE OR
                                  // REPLACE is refused whole.
                                  std::int32_t code = 0;
                                  if (!sqls.dropSQLs().empty())
                                      code = tryDefinition(connection, dynamic_cast<CMFunction_PGSQL*>(object));
                                  for (std::int32_t list = 0; list < 4 && code == 0; ++list)
                                      code = runList(connection, sqls, list, progress);
                                  return code;
                              });
}

std::int32_t CSFunctionSaveInRemote_PGSQL::obtainSQLPreview(CMDesignForm* model, bool forceCreate, std::string& name,
                                                            std::string& text) {
    text.clear();
    if (model == nullptr) return 0;
    auto* function = dynamic_cast<CMFunction_PGSQL*>(model->getEditingObject());
    bool creating = false;
    if (forceCreate) {
        name = kUntitled;
        creating = true;
    } else if (function != nullptr) {
        const dparser_routine* header = nullptr;
        ParseResult parsed = parseHeader(function->fullDefinition, header);
        if (parsed != nullptr) {
            const std::string written = unqualifiedName(stringFromCString(dparserNodeName(header)));
            if (!function->name.empty() && !isEqualStringIgnoreCase(function->name, written)) {
                name = written;
                creating = true;
            }
        }
    }
    if (name.empty()) name = kUntitled;
    CMSQLs sqls;
    std::string remembered;
    std::int32_t code = 0;
    _beginSave(model);
    auto* editing = dynamic_cast<CMBase*>(model->getEditingObject());
    if (!creating && model->getDesignMode() == CMDesignForm::DesignExisting) {
        code = _generateAlterSQLs(sqls);
    } else if (editing != nullptr) {
        creating = true;
        remembered = editing->name;
        _setObjectName(editing, name);
        code = _generateCreateSQLs(sqls);
    }
    _endSave(model);
    text = previewText(model, sqls);
    if (creating && editing != nullptr) _setObjectName(editing, remembered);
    return code;
}
