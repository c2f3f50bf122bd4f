// The SQL file executor's model by property id.
#include "engine/accessors/CSSQLFileExecutorFormPropertyAccessor.h"

#include "engine/accessors/CSPropertyRows.h"
#include "engine/model/CMConsoleForm.h"
#include "engine/model/CMSQLFileExecutorForm.h"
#include "engine/runtime/CMConnSession.h"

namespace {

using Form = CMSQLFileExecutorForm;

const CSPropertyRow kRows[] = {
    rows::field<Form>(Form::PropFilePath, [](Form& m) -> auto& { return m.filePath; }),
    rows::field<Form>(Form::PropEncoding, [](Form& m) -> auto& { return m.encoding; }),
    rows::field<Form>(Form::PropContinueOnError, [](Form& m) -> auto& { return m.continueOnError; }),
    rows::field<Form>(Form::PropRunMultipleQueries, [](Form& m) -> auto& { return m.runMultipleQueries; }),
    rows::field<Form>(Form::PropAutoCommit, [](Form& m) -> auto& { return m.autoCommit; }),
    rows::field<Form>(Form::PropQueryCount, [](Form& m) -> auto& { return m.queryCount; }),
    rows::field<Form>(Form::PropProcessedCount, [](Form& m) -> auto& { return m.processedCount; }),
    rows::field<Form>(Form::PropErrorCount, [](Form& m) -> auto& { return m.errorCount; }),
    rows::field<Form>(Form::PropReadSize, [](Form& m) -> auto& { return m.readSize; }),
    rows::field<Form>(Form::PropProgress, [](Form& m) -> auto& { return m.progress; }),
    rows::field<Form>(Form::PropBatchSize, [](Form& m) -> auto& { return m.batchSize; }),
    rows::field<Form>(Form::PropSupportsMultipleQueries, [](Form& m) -> auto& { return m.supportsMultipleQueries; }),
    rows::field<Form>(Form::PropSupportsAutoCommitSwitch,
                      [](Form& m) -> auto& { return m.supportsAutoCommitSwitch; }),
};

using Console = CMConsoleForm;

constexpr CSPropertyHooks kConsoleSession{
    .accepts = [](CMObject* object) { return object == nullptr || dynamic_cast<CMConnSession*>(object) != nullptr; },
    .getRef = [](CMObject* m) -> CMObject* { return static_cast<Console*>(m)->session; },
    .setRef =
        [](CMObject* m, CMObject* session) {
            static_cast<Console*>(m)->session = static_cast<CMConnSession*>(session);
        },
};

const CSPropertyRow kConsoleRows[] = {
    rows::computed(Console::PropSession, CSPropertyKind::Object, &kConsoleSession),
    rows::field<Console>(Console::PropStatements, [](Console& m) -> auto& { return m.statements; }),
    rows::field<Console>(Console::PropInputLineCount, [](Console& m) -> auto& { return m.inputLineCount; }),
    rows::field<Console>(Console::PropRunCount, [](Console& m) -> auto& { return m.runCount; }),
    rows::field<Console>(Console::PropPendingText, [](Console& m) -> auto& { return m.pendingText; }),
    rows::field<Console>(Console::PropHistory, [](Console& m) -> auto& { return m.history; }),
    rows::field<Console>(Console::PropHistoryPosition, [](Console& m) -> auto& { return m.historyPosition; }),
};

}  // namespace

std::span<const CSPropertyRow> CSSQLFileExecutorFormPropertyAccessor::properties() const { return kRows; }

std::span<const CSPropertyRow> CSConsoleFormPropertyAccessor::properties() const { return kConsoleRows; }
