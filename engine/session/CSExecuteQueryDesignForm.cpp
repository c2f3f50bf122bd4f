// The query execution forms.
#include "engine/session/CSExecuteQueryDesignForm.h"

#include <algorithm>
#include <memory>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/connections/CSObjectConnAction.h"
#include "engine/datasets/ICSConnRDBMS.h"
#include "engine/datasets/ICSDataset.h"
#include "engine/model/CMConnSessionConfig.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMDataset.h"
#include "engine/model/CMHolder.h"
#include "engine/model/CMQueryDesignForm.h"
#include "engine/model/CMSQLResult.h"
#include "engine/model/CMSchema.h"
#include "engine/model/CMServer.h"
#include "engine/runtime/CMConnSession.h"
#include "engine/runtime/CSNames.h"
#include "engine/runtime/ICSDataConverter.h"
#include "engine/runtime/ICSDateTimeService.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/runtime/ICSNotificationCenter.h"
#include "engine/runtime/ICSSQLHelper.h"
#include "engine/runtime/NumberText.h"
#include "engine/runtime/StringTransform.h"
#include "engine/sqlexec/CSSQLChunkWalker.h"
#include "engine/sqlexec/QueryStatementInfo.h"
#include "engine/sqlparse/CSSQLSplitter.h"

namespace {

using Scope = CSPropertyAccessorScope;

constexpr std::int32_t kPostgreSQL = 2;
constexpr std::int32_t kSQLServer = 5;
constexpr char kUserCancelled[] = "User cancelled";

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// UTF-8 continuation bytes do not start a character.
bool startsCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

}  // namespace

CSExecuteQueryDesignForm_RDBMS::CSExecuteQueryDesignForm_RDBMS(ICSAppFactory* appFactory, CMQueryDesignForm* model,
                                                               CMContext* context)
    : CSForm(appFactory, context),
      m_objectConnActionFactory(appFactory->getObjectConnActionFactory()),
      m_connFactory(appFactory->getConnFactory()),
      m_propertyAccessorFactory(appFactory->getPropertyAccessorFactory()),
      m_datasetFactory(appFactory->getDatasetFactory()),
      m_notificationCenterFactory(appFactory->getNotificationCenterFactory()),
      m_splitterFactory(appFactory->getSQLSplitterFactory()),
      m_dateTimeServiceFactory(appFactory->getDateTimeServiceFactory()),
      m_model(model) {}

CSExecuteQueryDesignForm_RDBMS::~CSExecuteQueryDesignForm_RDBMS() { delete m_connection; }

CMForm* CSExecuteQueryDesignForm_RDBMS::getModel() { return m_model; }

void CSExecuteQueryDesignForm_RDBMS::setChunkSizes(std::int64_t scanChunkSize, std::int64_t runChunkSize) {
    m_scanChunkSize = scanChunkSize;
    m_runChunkSize = runChunkSize;
}

std::int32_t CSExecuteQueryDesignForm_RDBMS::close() {
    if (m_model == nullptr) return 0;
    Scope lock(m_appFactory, m_model, Scope::Lock::Write);
    CMHolder* target = m_model->previousTargetHolder != nullptr ? m_model->previousTargetHolder
                                                                 : m_model->targetHolder;
    CMServer* server = findAncestorOfType<CMServer>(target);
    if (m_model->session != nullptr && server != nullptr) {
        std::unique_ptr<ICSObjectConnAction> action(
            m_objectConnActionFactory->create(server->getServerType(), m_context));
        if (action != nullptr) action->releaseSession(server, m_model->session, true);
    }
    m_model->session = nullptr;
    m_running = false;
    return 0;
}

void CSExecuteQueryDesignForm_RDBMS::post(const char* name, void* userInfo) {
    m_notificationCenterFactory->getShared()->postNotification(name, m_model, userInfo);
}

void CSExecuteQueryDesignForm_RDBMS::postStatement(const char* name, QueryStatementInfo& info) {
    post(name, &info);
}

std::string CSExecuteQueryDesignForm_RDBMS::takeMessage(std::int32_t code) {
    std::string title, message;
    m_appFactory->getErrorCenterFactory()->getShared()->takeError(code, title, message);
    return message;
}

void CSExecuteQueryDesignForm_RDBMS::run() {
    if (m_model == nullptr) return;
    resetResults(false);
    post(CSNotificationName::CMFormFetchStarted, nullptr);
    runScript(false);
    post(CSNotificationName::CMFormFetchCompleted, nullptr);
}

void CSExecuteQueryDesignForm_RDBMS::explain() {
    if (m_model == nullptr) return;
    resetResults(true);
    post(CSNotificationName::CMFormFetchStarted, nullptr);
    runScript(true);
    post(CSNotificationName::CMFormFetchCompleted, nullptr);
}

void CSExecuteQueryDesignForm_RDBMS::resetResults(bool explain) {
    Scope lock(m_appFactory, m_model, Scope::Lock::Write);
    m_model->resultOfDatasetMap().clear();
    m_model->resultRecords.clear();
    m_model->deleteResults(explain);
}

void CSExecuteQueryDesignForm_RDBMS::stop() {
    if (m_model == nullptr) return;
    // The cancel goes out under the model's lock, so that close cannot give the session back to its pool (where
    // another user may take it) between reading it and cancelling on it.
    Scope lock(m_appFactory, m_model, Scope::Lock::Write);
    if (!m_running) return;
    m_model->cancelled = true;
    CMHolder* target = m_model->targetHolder;
    CMConnSession* session = m_model->session;
    if (target == nullptr || session == nullptr) return;
    std::unique_ptr<ICSObjectConnAction> action(m_objectConnActionFactory->create(target->getServerType(), m_context));
    if (action != nullptr) action->cancelSession(target, session);
}

std::int32_t CSExecuteQueryDesignForm_RDBMS::serverKindOfTarget() {
    return m_model->targetHolder != nullptr ? m_model->targetHolder->getServerType() : 0;
}

std::int64_t CSExecuteQueryDesignForm_RDBMS::lineAt(std::int64_t offset) {
    if (offset < m_lineCursorOffset) {
        m_lineCursorOffset = 0;
        m_lineCursorLine = 1;
    }
    for (std::int64_t at = m_lineCursorOffset; at < offset && at < m_scriptLength; ++at) {
        if (m_script[at] == '\n') ++m_lineCursorLine;
    }
    m_lineCursorOffset = offset;
    return m_lineCursorLine;
}

void CSExecuteQueryDesignForm_RDBMS::placeError(const std::string& sent, std::int64_t prefixLength,
                                                std::int64_t statementOffset, std::int64_t position,
                                                QueryStatementInfo& info) {
    if (position <= 0) return;
    // The column where the statement starts: characters since the line's start in the script.
    std::int64_t lineStart = statementOffset;
    while (lineStart > 0 && m_script[lineStart - 1] != '\n') --lineStart;
    std::int64_t startColumn = 1;
    for (std::int64_t at = lineStart; at < statementOffset; ++at) {
        if (startsCharacter(m_script[at])) ++startColumn;
    }
    std::int64_t line = info.line;
    std::int64_t column = startColumn;
    std::int64_t character = 0;
    for (std::size_t at = 0; at < sent.size(); ++at) {
        if (!startsCharacter(sent[at])) continue;
        ++character;
        if (character >= position) break;
        if (static_cast<std::int64_t>(at) < prefixLength) continue;
        if (sent[at] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    info.errorLine = line;
    info.errorColumn = column;
}

void CSExecuteQueryDesignForm_RDBMS::runScript(bool explain) {
    const char* text = m_model->sqlText;
    if (text == nullptr || *text == '\0') return;
    m_model->cancelled = false;
    m_notifications = m_notificationCenterFactory->getShared();
    m_script = text;
    m_scriptLength = static_cast<std::int64_t>(std::char_traits<char>::length(text));
    m_lineCursorOffset = 0;
    m_lineCursorLine = 1;

    // Session and connection, under the model's lock.
    bool newSession = false;
    std::string failure;
    CMConnSessionConfig* config = nullptr;
    {
        Scope lock(m_appFactory, m_model, Scope::Lock::Write);
        CMHolder* target = m_model->targetHolder;
        m_serverKind = serverKindOfTarget();
        if (CMHolder* previous = m_model->previousTargetHolder) {
            if (m_model->session != nullptr) {
                std::unique_ptr<ICSObjectConnAction> action(
                    m_objectConnActionFactory->create(previous->getServerType(), m_context));
                if (action != nullptr) action->releaseSession(previous, m_model->session, true);
            }
            m_model->previousTargetHolder = nullptr;
            m_model->session = nullptr;
        }
        CMConnSession* session = m_model->session;
        if (session == nullptr || session->stopped.load()) {
            std::unique_ptr<ICSObjectConnAction> action(m_objectConnActionFactory->create(m_serverKind, m_context));
            // A stopped session refuses every statement: it goes back to its pool closed.
            if (session != nullptr && action != nullptr) action->releaseSession(target, session, true);
            m_model->session = nullptr;
            CMConnSession* obtained = nullptr;
            const std::int32_t code = action != nullptr ? action->acquireSession(target, &obtained) : 0;
            if (code != 0 || obtained == nullptr) {
                failure = code != 0 ? takeMessage(code) : std::string(kNoSessionForObject);
                if (obtained != nullptr) action->releaseSession(target, obtained, true);
            } else {
                m_model->session = obtained;
                newSession = true;
            }
        }
        if (failure.empty()) {
            config = new CMConnSessionConfig();
            std::vector<std::string> statements;
            setupSessionConfig(config, &statements);
            m_connection = m_connFactory->createConnRDBMS(m_serverKind, m_model->session, config,
                                                          static_cast<CMObject*>(m_context));
            if (m_connection == nullptr) {
                delete config;
                config = nullptr;
                failure = kNoSessionForObject;
            } else {
                m_running = true;
            }
        }
    }
    if (!failure.empty()) {
        QueryStatementInfo info;
        postStatement(CSNotificationName::CMFormQueryStarted, info);
        info.message = failure.c_str();
        postStatement(CSNotificationName::CMFormQueryFinished, info);
        return;
    }
    if (newSession) prepareNewSession(config);

    std::unique_ptr<ICSSQLSplitter> splitter(m_splitterFactory->create());
    std::unique_ptr<ICSDateTimeService> clock(m_dateTimeServiceFactory->create());
    m_clock = clock.get();
    m_parameters = QueryParameters();
    if (!m_model->cancelled) beginRun(explain);

    // First pass: the parameters. It ends after the first chunk with statements when none was found by then.
    bool goSeparation = true;
    std::int32_t number = 0;
    CSSQLChunkWalker scan(splitter.get(), m_serverKind, text, m_scriptLength, m_scanChunkSize,
                          m_serverKind == kSQLServer ? "\nGO" : "");
    scan.walk(
        [&](std::int64_t offset, std::int64_t length) {
            std::string statement(text + offset, static_cast<std::size_t>(length));
            trimInPlace(statement);
            collectQueryParameters(statement, 0, m_serverKind, m_parameters.names, m_parameters.positions, number++);
            return true;
        },
        [&](std::size_t statements) {
            if (m_serverKind == kSQLServer && m_scriptLength > 0x10000 && statements == 1) goSeparation = false;
            if (statements > 0 && m_parameters.names.empty()) return false;
            return !m_model->cancelled;
        });

    bool cancelledPrompt = false;
    if (!m_parameters.names.empty()) {
        CMQueryDesignForm::ParameterValuesCallback ask;
        {
            Scope lock(m_appFactory, m_model, Scope::Lock::Write);
            ask = m_model->parameterValuesCallback;
        }
        if (ask) {
            ask(m_parameters.distinctNames(), &m_parameters.values);
            if (m_parameters.values.empty()) {
                cancelledPrompt = true;
                QueryStatementInfo info;
                info.sql = text;
                postStatement(CSNotificationName::CMFormQueryStarted, info);
                info.message = kUserCancelled;
                postStatement(CSNotificationName::CMFormQueryFinished, info);
            }
        }
    }

    if (!cancelledPrompt) {
        bool failed = false;
        number = 0;
        std::string delimiter;
        if (m_serverKind == kSQLServer) delimiter = goSeparation ? "\nGO" : ";";
        CSSQLChunkWalker walker(splitter.get(), m_serverKind, text, m_scriptLength, m_runChunkSize, delimiter);
        walker.walk(
            [&](std::int64_t offset, std::int64_t length) {
                if (m_model->cancelled) return false;
                if (!runStatement(explain, std::string(text + offset, static_cast<std::size_t>(length)), offset,
                                  length, number++)) {
                    failed = !m_model->cancelled;
                    return false;
                }
                return true;
            },
            [&](std::size_t) { return !m_model->cancelled; });
        if (!failed && !m_model->cancelled) endRun(explain);
    }

    m_parameters = QueryParameters();
    m_clock = nullptr;
    Scope lock(m_appFactory, m_model, Scope::Lock::Write);
    delete m_connection;
    m_connection = nullptr;
    m_running = false;
}

bool CSExecuteQueryDesignForm_RDBMS::runStatement(bool explain, const std::string& text, std::int64_t offset,
                                                  std::int64_t, std::int32_t number) {
    std::string pageName;
    {
        Scope lock(m_appFactory, m_model, Scope::Lock::Write);
        const auto count = explain ? m_model->explainResults.count() : m_model->results.count();
        pageName = localizeString(explain ? "Explain" : "Result") + " " + std::to_string(count + 1);
    }
    std::size_t lead = 0;
    while (lead < text.size() && isBlank(text[lead])) ++lead;
    std::string statement = text;
    trimInPlace(statement);
    if (statement.empty()) return true;
    const std::int64_t statementOffset = offset + static_cast<std::int64_t>(lead);

    beforeStatement(explain, statement);
    const bool modifies = statementModifiesRows(explain ? "EXPLAIN " + statement : statement, m_serverKind);
    std::string sent = m_parameters.substitute(statement, number);
    std::int64_t prefixLength = 0;
    if (explain) {
        const std::string bare = sent;
        sent = explainStatement(bare);
        prefixLength = static_cast<std::int64_t>(sent.size() >= bare.size() ? sent.size() - bare.size() : 0);
    }

    QueryStatementInfo info;
    info.sql = sent.c_str();
    info.offset = statementOffset;
    info.line = lineAt(statementOffset);
    postStatement(CSNotificationName::CMFormQueryStarted, info);
    const std::int64_t start = m_clock->nowMonotonic();
    std::int64_t end = start;

    std::string message;
    bool failed = false;
    CMDataset* lastDataset = nullptr;
    CMSQLResult* result = nullptr;
    const std::int32_t code = m_connection->execute(sent, &result);
    if (code != 0) {
        end = m_clock->nowMonotonic();
        message = takeMessage(code);
        failed = true;
        placeError(sent, prefixLength, statementOffset, m_connection->errorPosition(), info);
    }
    bool namedFirst = false;
    for (std::int32_t k = 0; result != nullptr; ++k) {
        bool added = false;
        if (result->dataset == nullptr) {
            end = m_clock->nowMonotonic();
            if (modifies) {
                message += "Affected rows: " + std::to_string(result->affectedRows);
            } else {
                message = "OK";
            }
        } else {
            if (!namedFirst) {
                namedFirst = true;
                const std::string named = resultNameInStatement(statement);
                if (!named.empty()) pageName = named;
            }
            CMServer* server = findAncestorOfType<CMServer>(m_model->targetHolder);
            std::unique_ptr<ICSDataset> dataset(m_datasetFactory->createDataset(
                m_serverKind, result->dataset, server != nullptr ? server->getServerSettings() : nullptr));
            std::int32_t fetchCode = 0;
            while (dataset != nullptr && !m_model->cancelled) {
                const std::int64_t pageSize = fetchPageSize();
                std::int64_t fetched = 0;
                fetchCode = dataset->fetchRows(result, pageSize, fetched);
                if (fetchCode != 0 || fetched < pageSize) break;
            }
            end = m_clock->nowMonotonic();
            if (fetchCode != 0) {
                // A result that cannot be read fails its statement, whatever its row count: the run stops here.
                message = takeMessage(fetchCode);
                failed = true;
            } else {
                if (modifies) {
                    message += "Affected rows: " + std::to_string(result->affectedRows);
                } else {
                    message = m_model->cancelled ? kUserCancelled : "OK";
                }
                const std::string title = k == 0 ? pageName : pageName + " (" + std::to_string(k + 1) + ")";
                const double seconds = static_cast<double>((end - start) / 1000000) / 1000.0;
                addResult(explain, result, title, sent, seconds);
                lastDataset = result->dataset;
                added = true;
            }
        }
        CMSQLResult* next = nullptr;
        if (failed) {
            // The rest of the statement's results are not read; handing the run back frees them.
            m_connection->releaseResult(result);
        } else if (std::int32_t nextCode = m_connection->nextResult(result, &next)) {
            end = m_clock->nowMonotonic();
            message = takeMessage(nextCode);
            failed = true;
        }
        if (!added) delete result;
        result = next;
    }

    info.elapsedSeconds = static_cast<double>((end - start) / 1000000) / 1000.0;
    if (!failed && !m_model->cancelled) afterStatement(explain, statement, lastDataset);
    info.message = message.c_str();
    postStatement(CSNotificationName::CMFormQueryFinished, info);
    return !failed && !m_model->cancelled;
}

void CSExecuteQueryDesignForm_RDBMS::addResult(bool explain, CMSQLResult* result, const std::string& title,
                                               const std::string& statement, double seconds) {
    Scope lock(m_appFactory, m_model, Scope::Lock::Write);
    m_model->resultOfDatasetMap()[result->dataset] = result;
    m_model->resultRecords.push_back(0);
    if (explain) {
        m_model->explainResults.add(result);
        m_model->explainTitles.push_back(title);
        m_model->explainStatements.push_back(statement);
        m_model->explainDurations.push_back(seconds);
    } else {
        m_model->results.add(result);
        m_model->resultTitles.push_back(title);
        m_model->resultStatements.push_back(statement);
        m_model->resultDurations.push_back(seconds);
    }
}

void CSExecuteQueryDesignForm_RDBMS::moveRecord(CMDataset* dataset,
                                                std::int64_t (*move)(std::int64_t, std::int64_t, std::int64_t),
                                                std::int64_t to) {
    if (m_model == nullptr || dataset == nullptr) return;
    Scope lock(m_appFactory, m_model, Scope::Lock::Write);
    CMSQLResult* result = m_model->findResultOfDataset(dataset);
    if (result == nullptr) return;
    const auto& items = m_model->results.items();
    auto found = std::find(items.begin(), items.end(), result);
    if (found == items.end()) return;
    const auto index = static_cast<std::size_t>(found - items.begin());
    if (index >= m_model->resultRecords.size()) return;
    const auto rows = static_cast<std::int64_t>(dataset->getRows().count());
    m_model->resultRecords[index] = move(m_model->resultRecords[index], rows, to);
}

void CSExecuteQueryDesignForm_RDBMS::movePriorRecord(CMDataset* dataset) {
    moveRecord(dataset, [](std::int64_t current, std::int64_t, std::int64_t) {
        return std::max<std::int64_t>(current - 1, 0);
    }, 0);
}

void CSExecuteQueryDesignForm_RDBMS::moveNextRecord(CMDataset* dataset) {
    moveRecord(dataset, [](std::int64_t current, std::int64_t rows, std::int64_t) {
        return rows == 0 ? 0 : std::min<std::int64_t>(current + 1, rows - 1);
    }, 0);
}

void CSExecuteQueryDesignForm_RDBMS::moveFirstRecord(CMDataset* dataset) {
    moveRecord(dataset, [](std::int64_t, std::int64_t, std::int64_t) -> std::int64_t { return 0; }, 0);
}

void CSExecuteQueryDesignForm_RDBMS::moveLastRecord(CMDataset* dataset) {
    moveRecord(dataset, [](std::int64_t, std::int64_t rows, std::int64_t) {
        return rows == 0 ? std::int64_t{0} : rows - 1;
    }, 0);
}

void CSExecuteQueryDesignForm_RDBMS::moveToRecord(CMDataset* dataset, std::int64_t record) {
    moveRecord(dataset, [](std::int64_t, std::int64_t rows, std::int64_t to) {
        return std::clamp<std::int64_t>(to, 0, rows);
    }, record);
}

// PostgreSQL.

void CSExecuteQueryDesignForm_PGSQL::beginRun(bool explain) {
    if (explain) return;
    Scope lock(m_appFactory, m_model, Scope::Lock::Write);
    m_model->clearOrigins();
}

void CSExecuteQueryDesignForm_PGSQL::setupSessionConfig(CMConnSessionConfig* config, std::vector<std::string>*) {
    config->addEventType(kExtraInfoNotice);
    ICSDataConverter* converter = m_appFactory->getDataConverterFactory()->getShared();
    ICSNotificationCenter* centre = m_notificationCenterFactory->getShared();
    CMQueryDesignForm* model = m_model;
    config->extraInfoCallback = [converter, centre, model](CMConnSessionExtraInfoKey, const std::string& text,
                                                           const std::string&, void*) {
        std::string converted = converter != nullptr ? converter->toPlatformLineBreaks(text) : text;
        centre->postNotification(CSNotificationName::CMFormQueryMessageFound, model,
                                 const_cast<char*>(converted.c_str()));
    };
}

void CSExecuteQueryDesignForm_PGSQL::prepareNewSession(CMConnSessionConfig* config) {
    auto* schema = dynamic_cast<CMSchema*>(m_model->targetHolder);
    if (config == nullptr || schema == nullptr || m_connection == nullptr) return;
    CMServer* server = findAncestorOfType<CMServer>(schema);
    const std::int64_t version = server != nullptr ? static_cast<std::int64_t>(server->getServerVersion()) : 0;
    std::string searchPath = "public";
    if (version >= 80200) {
        CMSQLResult* result = nullptr;
        if (m_connection->executeQuery("SHOW search_path", &result) != 0) return;
        if (result != nullptr) {
            std::unique_ptr<ICSDataset> dataset(m_datasetFactory->createDataset(
                kPostgreSQL, result->dataset, server->getServerSettings()));
            std::int64_t fetched = 0;
            const std::int32_t code = dataset != nullptr ? dataset->fetchRows(result, 0, fetched) : 0;
            if (code == 0 && dataset != nullptr) {
                for (CMDatasetRow* row : dataset->obtainRows().items()) searchPath = dataset->obtainStringData(row, "search_path");
            }
            m_connection->freeResult(result);
            if (code != 0) return;
        }
    }
    std::string name;
    {
        Scope lock(m_appFactory, schema, Scope::Lock::Read);
        name = lock->getString(0, -1);
        if (name.empty()) name = schema->name;
    }
    ICSSQLHelper* helper = m_appFactory->getSQLHelperFactory()->sharedSQLHelper(kPostgreSQL);
    const std::string quoted = helper != nullptr ? helper->quoteIdentifier(name, static_cast<int>(version)) : name;
    const std::string statement = "SET search_path TO " + quoted + "," + searchPath;
    if (m_connection->executeAndDiscard(statement) == 0) config->addStatement(statement);
}

void CSExecuteQueryDesignForm_PGSQL::afterStatement(bool, const std::string&, CMDataset*) {}

ICSExecuteQueryDesignForm* CSExecuteQueryDesignFormFactory::create(CMQueryDesignForm* model, CMContext* context) {
    const std::int32_t kind = model != nullptr && model->targetHolder != nullptr
                                  ? model->targetHolder->getServerType()
                                  : 0;
    return create(model, context, kind);
}

ICSExecuteQueryDesignForm* CSExecuteQueryDesignFormFactory::create(CMQueryDesignForm* model, CMContext* context,
                                                                   std::int32_t serverKind) {
    if (serverKind != kPostgreSQL) return nullptr;
    return new CSExecuteQueryDesignForm_PGSQL(m_appFactory, model, context);
}
