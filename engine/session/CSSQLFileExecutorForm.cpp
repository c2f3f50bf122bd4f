// The SQL file executor.
#include "engine/session/CSSQLFileExecutorForm.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/connections/CSObjectConnAction.h"
#include "engine/datasets/ICSConnRDBMS.h"
#include "engine/datasets/ICSDataset.h"
#include "engine/model/CMConnSessionConfig.h"
#include "engine/model/CMFile.h"
#include "engine/model/CMHolder.h"
#include "engine/model/CMJobInfo.h"
#include "engine/model/CMSQLFileExecutorForm.h"
#include "engine/model/CMSQLResult.h"
#include "engine/model/CMSQLSplitterResult.h"
#include "engine/model/CMSchema.h"
#include "engine/model/CMServer.h"
#include "engine/runtime/CMConnSession.h"
#include "engine/runtime/CSErrorReport.h"
#include "engine/runtime/CSFlowController.h"
#include "engine/runtime/ICSDataConverter.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/runtime/ICSFileService.h"
#include "engine/runtime/ICSFileStream.h"
#include "engine/runtime/ICSNotificationCenter.h"
#include "engine/runtime/ICSSQLHelper.h"
#include "engine/runtime/StringTransform.h"
#include "engine/sqlparse/CSSQLSplitter.h"

namespace {

constexpr std::int32_t kMySQL = 1;
constexpr std::int32_t kPostgreSQL = 2;
constexpr std::int32_t kOracle = 3;
constexpr std::int32_t kSQLite = 4;
constexpr std::int32_t kSQLServer = 5;
constexpr std::int32_t kMariaDB = 6;
constexpr std::int32_t kMongoDB = 8;
constexpr int kUTF8 = 65001;

// The model's (or an entry's) accessor with one lock of its tree held for the scope.
class Locked : public CSPropertyAccessorScope {
public:
    Locked(ICSAppFactory* app, CMObject* object, bool write)
        : CSPropertyAccessorScope(app, object, write ? Lock::Write : Lock::Read) {}
};

// How many bytes at the end of UTF-8 text begin a character that the text does not finish.
std::size_t unfinishedUTF8(const std::string& bytes) {
    const std::size_t size = bytes.size();
    for (std::size_t back = 1; back <= 4 && back <= size; ++back) {
        const auto byte = static_cast<unsigned char>(bytes[size - back]);
        if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: look further back
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back ? back : 0;
    }
    return 0;
}

std::int64_t countLines(const std::string& text, std::size_t from, std::size_t to) {
    return std::count(text.begin() + static_cast<std::ptrdiff_t>(from), text.begin() + static_cast<std::ptrdiff_t>(to),
                      '\n');
}

bool isOnlyComment(const std::string& text) {
    const std::string trimmed = trimString(text);
    if (trimmed.size() >= 4 && trimmed.compare(0, 2, "/*") == 0 && trimmed.compare(trimmed.size() - 2, 2, "*/") == 0)
        return true;
    return trimmed.compare(0, 2, "--") == 0 && trimmed.find('\n') == std::string::npos;
}

}  // namespace

CSSQLFileExecutorForm::CSSQLFileExecutorForm(ICSAppFactory* appFactory, CMContext* context)
    : CSForm(appFactory, context),
      CSJobExecutor(appFactory, context),
      m_model(std::make_unique<CMSQLFileExecutorForm>()),
      m_flow(appFactory->getFlowControllerFactory()->create()) {}

CSSQLFileExecutorForm::~CSSQLFileExecutorForm() {
    if (m_flow != nullptr) {
        m_flow->setResetHandler(nullptr);
        m_flow->setStopHandler(nullptr);
    }
    closeConnection();
}

CMForm* CSSQLFileExecutorForm::getModel() { return m_model.get(); }

ICSFlowController* CSSQLFileExecutorForm::getFlowController() { return m_flow.get(); }

void CSSQLFileExecutorForm::prepare() {
    CMServer* server = findAncestorOfType<CMServer>(m_object);
    const std::int32_t kind = server != nullptr ? server->getServerType() : 0;
    const std::uint64_t version = server != nullptr ? server->getServerVersionNumber() : 0;
    {
        Locked model(m_appFactory, m_model.get(), true);
        if (((kind == kMySQL || kind == kMariaDB) && version < 40100) || kind == kOracle || kind == kSQLite ||
            kind == kSQLServer || kind == kMongoDB) {
            model->setBool(CMSQLFileExecutorForm::PropSupportsMultipleQueries, false, -1);
        }
        if (kind == kPostgreSQL || kind == kOracle || kind == kSQLServer || kind == kMongoDB) {
            model->setBool(CMSQLFileExecutorForm::PropSupportsAutoCommitSwitch, false, -1);
        }
    }
    m_flow->setResetHandler([this] { execute(); });
    m_flow->setStopHandler([this] { onStop(); });
    m_prefix = kind == kMongoDB ? "[Script] " : "[SQL] ";
}

void CSSQLFileExecutorForm::postLine(const std::string& line) {
    std::string text = line;
    m_appFactory->getNotificationCenterFactory()->getShared()->postNotification(
        CSNotificationName::MessageLogUpdateMessage, m_model.get(), text.data());
}

std::int32_t CSSQLFileExecutorForm::openConnection() {
    CMServer* server = findAncestorOfType<CMServer>(m_object);
    if (server == nullptr) {
        return static_cast<std::int32_t>(
            reportEngineError(m_appFactory, "", "The script has no server to run on."));
    }
    m_serverKind = server->getServerType();
    {
        std::lock_guard guard(m_sessionLock);
        std::unique_ptr<ICSObjectConnAction> action(
            m_appFactory->getObjectConnActionFactory()->create(m_serverKind, m_context));
        if (action == nullptr) {
            return static_cast<std::int32_t>(
                reportEngineError(m_appFactory, "", "Scripts cannot run on this kind of server."));
        }
        if (const std::int32_t code = action->acquireSession(m_object, &m_session)) return code;
    }
    auto* config = new CMConnSessionConfig();
    config->writeHistory = false;
    m_connection.reset(m_appFactory->getConnFactory()->createConnRDBMS(m_serverKind, m_session, config, m_object));
    if (m_connection == nullptr) {
        delete config;
        return static_cast<std::int32_t>(
            reportEngineError(m_appFactory, "", "No connection can run scripts on this kind of server."));
    }
    auto* schema = dynamic_cast<CMSchema*>(m_object);
    if (m_serverKind != kPostgreSQL || schema == nullptr) return 0;

    std::string path = "public";
    const std::uint64_t version = server->getServerVersionNumber();
    if (version > 80199) {
        CMSQLResult* result = nullptr;
        if (const std::int32_t code = m_connection->executeQuery("SHOW search_path", &result)) return code;
        if (result != nullptr && result->dataset != nullptr) {
            std::unique_ptr<ICSDataset> rows(m_appFactory->getDatasetFactory()->createDataset(
                m_serverKind, result->dataset, m_session->getServerSettings()));
            std::int64_t fetched = 0;
            const std::int32_t code = rows != nullptr ? rows->fetchRows(result, 0, fetched) : 0;
            if (code != 0) {
                m_connection->freeResult(result);
                return code;
            }
            if (rows != nullptr) {
                for (CMDatasetRow* row : rows->obtainRows().items()) path = rows->obtainStringData(row, "search_path");
            }
        }
        m_connection->freeResult(result);
    }
    std::string name;
    {
        Locked schemaAccess(m_appFactory, schema, false);
        name = schemaAccess->getString(0, -1);
    }
    ICSSQLHelper* helper = m_appFactory->getSQLHelperFactory()->sharedSQLHelper(m_serverKind);
    const std::string statement = "SET search_path TO " +
                                  (helper != nullptr ? helper->quoteIdentifier(name, static_cast<int>(version)) : name) +
                                  "," + path;
    const std::int32_t code = m_connection->executeAndDiscard(statement);
    if (code == 0) config->addStatement(statement);
    return code;
}

void CSSQLFileExecutorForm::closeConnection() {
    // The connection goes first: it still reaches the session while it is deleted.
    m_connection.reset();
    std::lock_guard guard(m_sessionLock);
    if (m_session == nullptr) return;
    std::unique_ptr<ICSObjectConnAction> action(
        m_appFactory->getObjectConnActionFactory()->create(m_serverKind, m_context));
    if (action != nullptr) {
        action->releaseSession(m_object, m_session, m_serverKind == kPostgreSQL || m_serverKind == kMongoDB);
    }
    m_session = nullptr;
}

void CSSQLFileExecutorForm::onStop() {
    std::lock_guard guard(m_sessionLock);
    if (m_session == nullptr) return;
    std::unique_ptr<ICSObjectConnAction> action(
        m_appFactory->getObjectConnActionFactory()->create(m_serverKind, m_context));
    if (action != nullptr) action->cancelSession(m_object, m_session);
}

void CSSQLFileExecutorForm::logErrorCode(std::int32_t code) {
    if (code <= 0) return;
    std::string title;
    std::string message;
    m_appFactory->getErrorCenterFactory()->getShared()->takeError(code, title, message);
    postLine("[ERR] " + message);
}

void CSSQLFileExecutorForm::logExecution(std::int32_t code, const std::string& text, std::int32_t count,
                                         ICSPropertyAccessor* accessor) {
    using F = CMSQLFileExecutorForm;
    accessor->beginWrite();
    if (code < 1) {
        accessor->setInt(F::PropProcessedCount, accessor->getInt(F::PropProcessedCount, -1) + count, -1);
    } else {
        accessor->setInt(F::PropErrorCount, accessor->getInt(F::PropErrorCount, -1) + count, -1);
    }
    accessor->endLock();
    if (code < 1) return;
    std::string title;
    std::string message;
    m_appFactory->getErrorCenterFactory()->getShared()->takeError(code, title, message);
    postLine("[ERR] " + message);
    postLine("[ERR] " + text);
}

void CSSQLFileExecutorForm::advanceToCharacter(const std::string& statement, std::int64_t character,
                                               std::int64_t& line, std::int64_t& column) {
    // The server counts characters from 1; lines and columns go on from where the statement starts in the file.
    if (character <= 1) return;
    std::int64_t seen = 0;
    for (std::size_t at = 0; at < statement.size(); ++at) {
        const auto byte = static_cast<unsigned char>(statement[at]);
        if ((byte & 0xC0) != 0x80 && ++seen == character) return;
        if (byte == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
}

void CSSQLFileExecutorForm::logPosition(std::int64_t line, std::int64_t column) {
    postLine("[ERR] Line " + std::to_string(line) + ", column " + std::to_string(column));
}

std::int32_t CSSQLFileExecutorForm::executeStatement(const std::string& text, bool batch) {
    if (m_connection == nullptr) return 0;
    if (!batch) return m_connection->executeAndDiscard(text);
    CMSQLResult* result = nullptr;
    std::int32_t code = m_connection->execute(text, &result);
    while (code == 0 && result != nullptr) {
        CMSQLResult* next = nullptr;
        code = m_connection->nextResult(result, &next);
        m_connection->freeResult(result);
        result = next;
    }
    m_connection->freeResult(result);
    return code;
}

bool CSSQLFileExecutorForm::execute() {
    using F = CMSQLFileExecutorForm;
    ICSNotificationCenter* notifications = m_appFactory->getNotificationCenterFactory()->getShared();
    std::unique_ptr<ICSPropertyAccessor> accessor(
        m_appFactory->getPropertyAccessorFactory()->createPropertyAccessor(m_model.get()));
    std::unique_ptr<ICSFileStream> file(m_appFactory->getFileStreamFactory()->create());
    std::unique_ptr<ICSFileService> files(m_appFactory->getFileServiceFactory()->create());
    ICSDataConverter* converter = m_appFactory->getDataConverterFactory()->getShared();
    std::unique_ptr<ICSSQLSplitter> splitter(m_appFactory->getSQLSplitterFactory()->create());
    notifications->postNotification(CSNotificationName::CMSQLFileExecutorFormStarted, m_model.get(), nullptr);

    // A run without its connection has failed: nothing is executed and nothing is counted as processed.
    const std::int32_t connectionCode = openConnection();
    bool failed = connectionCode != 0;

    std::string path;
    {
        Locked model(m_appFactory, m_model.get(), false);
        path = model->getString(F::PropFilePath, -1);
    }
    const std::string name = files->fileNameWithoutExtension(files->lastPathComponent(path));
    postLine(m_serverKind == kMongoDB ? "[Script] Script " + name + " start" : "[SQL] Query " + name + " start");
    logErrorCode(connectionCode);

    std::int64_t readSize = 0;
    int encoding = kUTF8;
    bool continueOnError = true;
    bool batchMode = false;
    bool autoCommitSwitch = false;
    std::int32_t batchSize = 1;
    {
        Locked model(m_appFactory, m_model.get(), true);
        for (const std::int32_t id : {F::PropQueryCount, F::PropProcessedCount, F::PropErrorCount}) {
            model->setInt(id, 0, -1);
        }
        model->setDouble(F::PropProgress, 0.0, -1);
        readSize = std::max<std::int64_t>(1, model->getInt(F::PropReadSize, -1));
        encoding = model->getInt(F::PropEncoding, -1);
        continueOnError = model->getBool(F::PropContinueOnError, -1);
        batchMode = model->getBool(F::PropSupportsMultipleQueries, -1) && model->getBool(F::PropRunMultipleQueries, -1);
        autoCommitSwitch =
            model->getBool(F::PropSupportsAutoCommitSwitch, -1) && model->getBool(F::PropAutoCommit, -1);
        batchSize = std::max(1, model->getInt(F::PropBatchSize, -1));
    }
    auto errorCount = [&] {
        accessor->beginRead();
        const std::int32_t count = accessor->getInt(F::PropErrorCount, -1);
        accessor->endLock();
        return count;
    };
    auto goesOn = [&] { return continueOnError || errorCount() < 1; };

    CMSQLSplitterResult result;
    if (m_serverKind == kSQLServer) result.delimiterText = "\nGO";
    std::string carry;          // the unfinished last statement of the text so far (UTF-8)
    std::string unfinished;     // bytes of a character the last read did not finish
    std::string delimiter;
    std::vector<std::pair<std::int64_t, std::int64_t>> batchPositions;
    std::string batchText;
    std::int32_t batchCount = 0;
    std::int64_t lineBase = 0;    // lines of the file before the carried text
    std::int64_t columnBase = 0;  // bytes of its line before the carried text
    bool transactionSent = false;
    bool stopped = false;
    bool fileOpen = false;
    double pieceProgress = 0.0;

    std::int64_t fileSize = 0;
    std::int64_t consumed = 0;
    bool pieceMode = false;
    std::string piece;
    auto readPiece = [&]() -> std::int32_t {
        piece.assign(static_cast<std::size_t>(readSize), '\0');
        std::int64_t got = 0;
        const std::uint32_t code = file->readSome(piece.data(), readSize, &got);
        piece.resize(static_cast<std::size_t>(std::max<std::int64_t>(0, got)));
        consumed += static_cast<std::int64_t>(piece.size());
        return code != 0 && piece.empty() ? static_cast<std::int32_t>(code) : 0;
    };

    if (!failed) {
        std::int32_t code = static_cast<std::int32_t>(file->open(path, ICSFileStream::kOpenRead, true));
        if (code == 0) {
            fileOpen = true;
            fileSize = file->size();
            if (fileSize < 0) {
                code = static_cast<std::int32_t>(
                    reportEngineError(m_appFactory, "", "The size of the script file cannot be read."));
            }
        } else if (!files->fileExists(path)) {
            // The stream's own error may not say which file is missing.
            discardEngineError(m_appFactory, static_cast<std::uint32_t>(code));
            code = static_cast<std::int32_t>(
                reportEngineError(m_appFactory, "", "The script file " + path + " does not exist."));
        }
        pieceMode = fileSize > readSize;
        logErrorCode(code);
        if (code != 0) failed = true;
        if (!failed && fileSize > 0) {
            const std::int32_t readCode = readPiece();
            logErrorCode(readCode);
            if (readCode > 0) failed = true;
        }
    }

    while (!failed && !piece.empty()) {
        if (m_flow->isStopped()) break;
        m_flow->waitIfPaused();
        if (m_flow->isStopped()) break;
        const bool atEnd = consumed >= fileSize;

        std::string bytes = unfinished + piece;
        unfinished.clear();
        if (!atEnd && (encoding == kUTF8 || converter != nullptr)) {
            // A character cut by the read goes whole into the next piece.
            const std::size_t keep = encoding == kUTF8 ? unfinishedUTF8(bytes)
                                                       : std::min(converter->unfinishedTailLength(bytes, encoding),
                                                                  bytes.size());
            unfinished = bytes.substr(bytes.size() - keep);
            bytes.resize(bytes.size() - keep);
        }
        std::string text = carry;
        text += encoding == kUTF8 || converter == nullptr ? bytes : converter->convertToUTF8(bytes, encoding);
        carry.clear();

        if (pieceMode && m_serverKind == kSQLServer && result.delimiterText == "\nGO") {
            CMSQLSplitterResult once;
            once.delimiterText = result.delimiterText;
            splitter->split(m_serverKind, text.data(), static_cast<std::int64_t>(text.size()), &once);
            if (once.ranges->size() == 1) result.delimiterText = ";";
        }
        result.ranges->clear();
        splitter->splitWithDelimiter(m_serverKind, text.data(), static_cast<std::int64_t>(text.size()), delimiter,
                                     &result);
        auto& ranges = *result.ranges;
        const bool foundNone = ranges.empty();
        std::size_t carriedFrom = text.size();
        if (!atEnd) {
            carriedFrom = foundNone ? 0 : static_cast<std::size_t>(ranges.back().first);
            carry = text.substr(carriedFrom);
            if (!foundNone) {
                ranges.pop_back();
                if ((m_serverKind == kMySQL || m_serverKind == kMariaDB) && carriedFrom > 1) {
                    CMSQLSplitterResult before;
                    splitter->splitWithDelimiter(m_serverKind, text.data(), static_cast<std::int64_t>(carriedFrom),
                                                 delimiter, &before);
                    delimiter = before.delimiterText;
                }
            }
        } else if (m_serverKind == kOracle && !ranges.empty() &&
                   isOnlyComment(splitter->statementText(text.c_str(), &result, ranges.size() - 1, true))) {
            ranges.pop_back();
        }
        const std::size_t found = ranges.size();
        accessor->beginWrite();
        accessor->setInt(F::PropQueryCount, accessor->getInt(F::PropQueryCount, -1) + static_cast<std::int32_t>(found),
                         -1);
        accessor->endLock();

        if (autoCommitSwitch && !transactionSent && found > 0) {
            const std::string begin = m_serverKind == kSQLite ? "BEGIN" : "SET AUTOCOMMIT = 0";
            logExecution(executeStatement(begin, false), begin, 0, accessor.get());
            transactionSent = true;
        }

        // Where a statement starts in the file (its first byte that is not blank): line and column, from 1.
        std::size_t lineScan = 0;
        std::int64_t linesBefore = 0;
        auto columnAt = [&](std::size_t offset) -> std::int64_t {
            const std::size_t newline = offset == 0 ? std::string::npos : text.rfind('\n', offset - 1);
            return newline == std::string::npos ? columnBase + static_cast<std::int64_t>(offset)
                                                : static_cast<std::int64_t>(offset - newline - 1);
        };
        auto positionOf = [&](std::size_t offset) {
            const std::size_t first = text.find_first_not_of(" \t\r\n", offset);
            if (first != std::string::npos) offset = first;
            linesBefore += countLines(text, lineScan, offset);
            lineScan = offset;
            return std::make_pair(lineBase + linesBefore + 1, columnAt(offset) + 1);
        };

        if (!batchMode) {
            for (std::size_t i = 0; i < found; ++i) {
                const std::string statement = splitter->statementText(text.c_str(), &result, i, true);
                m_flow->waitIfPaused();
                if (m_flow->isStopped()) {
                    stopped = true;
                    break;
                }
                if (!goesOn()) continue;
                const std::int32_t code = executeStatement(statement, false);
                logExecution(code, statement, 1, accessor.get());
                if (code > 0) {
                    auto [line, column] = positionOf(static_cast<std::size_t>(ranges[i].first));
                    if (m_connection != nullptr)
                        advanceToCharacter(statement, m_connection->errorPosition(), line, column);
                    logPosition(line, column);
                }
                accessor->beginWrite();
                double progress = accessor->getDouble(F::PropProgress, -1);
                const std::int32_t queries = accessor->getInt(F::PropQueryCount, -1);
                if (pieceMode && found > 0 && fileSize > 0) {
                    progress = std::min(100.0, static_cast<double>(readSize) / static_cast<double>(found) /
                                                       static_cast<double>(fileSize) * 100.0 +
                                                   progress);
                } else if (queries > 0) {
                    progress = static_cast<double>(accessor->getInt(F::PropProcessedCount, -1)) /
                               static_cast<double>(queries) * 100.0;
                }
                accessor->setDouble(F::PropProgress, progress, -1);
                accessor->endLock();
            }
        } else {
            for (std::size_t i = 0; i < found; ++i) {
                const std::string statement = splitter->statementText(text.c_str(), &result, i, false);
                const std::string trimmed = trimString(statement);
                batchText += statement;
                if (trimmed.empty() || trimmed.back() != ';') batchText += ";";
                batchPositions.push_back(positionOf(static_cast<std::size_t>(ranges[i].first)));
                ++batchCount;
            }
            bool executed = false;
            if (batchCount > 0 && (batchCount >= batchSize || atEnd) && goesOn() && !m_flow->isStopped()) {
                const std::int32_t code = executeStatement(batchText, true);
                logExecution(code, batchText, batchCount, accessor.get());
                if (code > 0) logPosition(batchPositions.front().first, batchPositions.front().second);
                batchText.clear();
                batchPositions.clear();
                batchCount = 0;
                executed = true;
            }
            if (pieceMode && !atEnd) {
                pieceProgress += static_cast<double>(readSize) / static_cast<double>(fileSize) * 100.0;
                if (executed) {
                    accessor->beginWrite();
                    accessor->setDouble(F::PropProgress, std::min(100.0, pieceProgress), -1);
                    accessor->endLock();
                }
            }
        }
        carriedFrom = std::min(carriedFrom, text.size());
        lineBase += countLines(text, 0, carriedFrom);
        columnBase = columnAt(carriedFrom);
        if (stopped) break;

        piece.clear();
        if (!atEnd && goesOn()) {
            if (foundNone) {
                readSize *= 2;
                if (readSize > kMaxReadSize) {
                    logErrorCode(static_cast<std::int32_t>(reportEngineError(
                        m_appFactory, "",
                        "A statement at line " + std::to_string(lineBase + 1) + " is longer than " +
                            std::to_string(kMaxReadSize) + " bytes and was not run.")));
                    failed = true;
                    break;
                }
            }
            const std::int32_t readCode = readPiece();
            logErrorCode(readCode);
            if (readCode > 0) failed = true;
        }
    }
    if (m_flow->isStopped()) stopped = true;

    if (transactionSent) {
        const std::string end = m_serverKind == kSQLite ? "COMMIT" : "SET AUTOCOMMIT = 1";
        logExecution(executeStatement(end, false), end, 0, accessor.get());
    }
    if (goesOn() && !failed && !stopped) {
        accessor->beginWrite();
        accessor->setDouble(F::PropProgress, 100.0, -1);
        accessor->endLock();
    }
    if (fileOpen) logErrorCode(static_cast<std::int32_t>(file->close()));
    file.reset();
    closeConnection();

    const std::int32_t errors = errorCount();
    if (failed) {
        postLine(m_prefix + "Finished unsuccessfully");
    } else if (continueOnError && errors >= 1) {
        postLine(m_prefix + "Finished with error");
    } else if (errors < 1) {
        postLine(m_prefix + "Finished successfully");
    } else {
        postLine(m_prefix + "Finished unsuccessfully");
    }
    notifications->postNotification(CSNotificationName::CMSQLFileExecutorFormCompleted, m_model.get(), nullptr);
    return !failed && errors < 1;
}

std::int32_t CSSQLFileExecutorForm::prepareJob(CMJobInfo* /*job*/, std::set<CMObject*>& models) {
    models.insert(m_model.get());
    return 0;
}

bool CSSQLFileExecutorForm::executeJob(CMJobInfo* job) {
    if (job == nullptr) return false;
    CMFile* fileObject = nullptr;
    std::string name;
    {
        Locked entry(m_appFactory, job, false);
        Locked model(m_appFactory, m_model.get(), true);
        model->setBool(CMSQLFileExecutorForm::PropContinueOnError, false, -1);
        model->setBool(CMSQLFileExecutorForm::PropRunMultipleQueries, false, -1);
        name = job->name;
        fileObject = dynamic_cast<CMFile*>(job->fileObject);
        if (fileObject != nullptr) {
            setObject(findAncestorOfType<CMHolder>(fileObject));
            model->setString(CMSQLFileExecutorForm::PropFilePath, fileObject->getPath(), -1);
        }
    }
    if (fileObject == nullptr) {
        postLine("[ERR] File " + name + " does not exist");
        return false;
    }
    prepare();
    return execute();
}

CSJobExecutor* createJobExecutor(ICSAppFactory* appFactory, CMContext* context, std::int32_t jobType) {
    constexpr std::int32_t kSQLFileJob = 11;
    return jobType == kSQLFileJob ? new CSSQLFileExecutorForm(appFactory, context) : nullptr;
}
