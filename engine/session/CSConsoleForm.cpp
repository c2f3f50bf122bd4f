// The SQL console and its PostgreSQL form.
#include "engine/session/CSConsoleForm.h"

#include <chrono>
#include <cstdio>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/connections/CSObjectConnAction.h"
#include "engine/datasets/ICSConnRDBMS.h"
#include "engine/datasets/ICSDataset.h"
#include "engine/model/CMConnSessionConfig.h"
#include "engine/model/CMConsoleForm.h"
#include "engine/model/CMDataset.h"
#include "engine/model/CMDatasetField.h"
#include "engine/model/CMSQLResult.h"
#include "engine/model/CMSQLSplitterResult.h"
#include "engine/model/CMServerSettings.h"
#include "engine/model/ICMServerSettingsSupport.h"
#include "engine/runtime/CMConnSession.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/runtime/ICSNotificationCenter.h"
#include "engine/runtime/StringCompare.h"
#include "engine/runtime/StringTransform.h"
#include "engine/sqlparse/CSSQLSplitter.h"

namespace {

using Console = CMConsoleForm;

// The model under one lock for the scope; fields without a property id are read through the model itself.
class Locked : public CSPropertyAccessorScope {
public:
    Locked(ICSAppFactory* app, CMObject* model, bool write)
        : CSPropertyAccessorScope(app, model, write ? Lock::Write : Lock::Read) {}
};

std::string blanks(std::int64_t count) { return std::string(static_cast<std::size_t>(count > 0 ? count : 0), ' '); }

std::string joined(const std::vector<std::string>& parts, const std::string& separator) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) text += (i == 0 ? "" : separator) + parts[i];
    return text;
}

// Blanks, tabs, carriage returns and line feeds off both ends.
std::string trimInput(const std::string& text) {
    const char* blank = " \t\r\n";
    const std::size_t first = text.find_first_not_of(blank);
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(blank) - first + 1);
}

}  // namespace

CSConsoleForm::CSConsoleForm(ICSAppFactory* appFactory, CMContext* context, std::int32_t dialect)
    : CSForm(appFactory, context), m_model(std::make_unique<CMConsoleForm>()), m_dialect(dialect) {}

CSConsoleForm::~CSConsoleForm() = default;

CMForm* CSConsoleForm::getModel() { return m_model.get(); }

void CSConsoleForm::post(const std::string& text) {
    if (text.empty()) return;
    std::string message = text;
    m_appFactory->getNotificationCenterFactory()->getShared()->postNotification(
        CSNotificationName::CSConsoleFormUpdateMessageLog, m_model.get(), message.data());
}

void CSConsoleForm::postName(const char* name) {
    m_appFactory->getNotificationCenterFactory()->getShared()->postNotification(name, m_model.get(), nullptr);
}

std::int32_t CSConsoleForm::textWidth(const std::string& text) {
    return m_model->textWidth ? m_model->textWidth(text) : static_cast<std::int32_t>(text.size());
}

bool CSConsoleForm::usesHttpTunnel() {
    Locked model(m_appFactory, m_model.get(), false);
    return m_model->usesHttpTunnel;
}

void CSConsoleForm::setup(CMBase* holder, CMConnSession* session,
                          std::function<std::int32_t(const std::string&)> width) {
    Locked model(m_appFactory, m_model.get(), true);
    m_model->holder = holder;
    model->setObject(Console::PropSession, session, -1);
    m_model->textWidth = std::move(width);
    const auto* http = session != nullptr ? dynamic_cast<ICMServerSettingsSupportHTTP*>(session->getServerSettings())
                                          : nullptr;
    m_model->usesHttpTunnel = http != nullptr && http->getUseHttpTunnel();
}

bool CSConsoleForm::handleInput(const std::string& text) {
    const std::string typed = trimInput(text);
    bool queue = false;
    std::string delimiter;
    {
        Locked model(m_appFactory, m_model.get(), true);
        if (isEqualStringIgnoreCase(typed, "exit") || isEqualStringIgnoreCase(typed, "quit")) {
            m_model->exitRequested = true;
            return true;
        }
        if (isEqualStringIgnoreCase(typed, "clear")) {
            m_model->clearRequested = true;
            model->insertString(Console::PropHistory, text, -1);
            model->setInt(Console::PropHistoryPosition, model->getCount(Console::PropHistory), -1);
            return true;
        }
        model->setInt(Console::PropRunCount, 1, -1);
        if (!text.empty()) model->insertString(Console::PropHistory, text, -1);
        model->setInt(Console::PropHistoryPosition, model->getCount(Console::PropHistory), -1);
        delimiter = m_model->delimiter;
    }
    const bool complete = isInputComplete(text, delimiter, queue);
    if (queue) queueStatements(text);
    return complete;
}

void CSConsoleForm::queueStatements(const std::string& text) {
    std::string pending;
    std::string delimiter;
    {
        Locked model(m_appFactory, m_model.get(), true);
        model->setInt(Console::PropInputLineCount, model->getInt(Console::PropInputLineCount, -1) + 1, -1);
        pending = model->getString(Console::PropPendingText, -1);
        delimiter = m_model->delimiter;
    }
    const std::string typed = trimInput(text);
    if (typed.empty()) return;
    const bool endsWithDelimiter = typed.size() >= delimiter.size() &&
                                   typed.compare(typed.size() - delimiter.size(), delimiter.size(), delimiter) == 0;
    const std::string all = pending.empty() ? text : pending + "\n" + text;

    std::unique_ptr<ICSSQLSplitter> splitter(m_appFactory->getSQLSplitterFactory()->create());
    CMSQLSplitterResult result;
    splitter->splitWithDelimiter(m_dialect, all.data(), static_cast<std::int64_t>(all.size()), delimiter, &result);

    Locked model(m_appFactory, m_model.get(), true);
    if (!result.delimiterText.empty()) m_model->delimiter = result.delimiterText;
    // The pending text has been used: it is part of what was just split, and only an unfinished last statement
    // becomes pending again.
    model->setString(Console::PropPendingText, "", -1);
    const std::size_t count = result.ranges->size();
    for (std::size_t i = 0; i < count; ++i) {
        if ((*result.ranges)[i].second == 0) continue;
        const std::string statement = trimString(splitter->statementText(all.c_str(), &result, i, true));
        if (statement.empty()) continue;
        if (i + 1 < count || endsWithDelimiter) {
            model->insertString(Console::PropStatements, statement, -1);
        } else {
            model->setString(Console::PropPendingText, statement, -1);
        }
    }
}

std::int32_t CSConsoleForm::fetchResultRows(CMSQLResult* result, ICSDataset* dataset) {
    std::int32_t code = dataset->fetchFields(result);
    if (code == 0 && dataset->obtainFields().count() > 0) {
        std::int64_t fetched = 0;
        code = dataset->fetchRows(result, 0, fetched);
    }
    return code;
}

void CSConsoleForm::run() {
    CMConnSession* session = nullptr;
    CMBase* holder = nullptr;
    std::int32_t statementCount = 0;
    std::int32_t runs = 1;
    bool http = false;
    {
        Locked model(m_appFactory, m_model.get(), true);
        if (m_model->exitRequested) {
            postName(CSNotificationName::CSConsoleFormExit);
            return;
        }
        if (m_model->clearRequested) {
            m_model->clearRequested = false;
            postName(CSNotificationName::CSConsoleFormClearScreen);
            return;
        }
        session = m_model->session;
        holder = m_model->holder;
        http = m_model->usesHttpTunnel;
        statementCount = model->getCount(Console::PropStatements);
        runs = model->getInt(Console::PropRunCount, -1);
    }
    Messages messages;
    auto* config = new CMConnSessionConfig();
    setupSessionConfig(config, &messages);
    std::unique_ptr<ICSConnRDBMS> connection(
        session != nullptr ? m_appFactory->getConnFactory()->createConnRDBMS(m_dialect, session, config, holder)
                           : nullptr);
    if (connection == nullptr) delete config;
    ICSErrorCenter* errors = m_appFactory->getErrorCenterFactory()->getShared();
    auto errorMessage = [errors](std::int32_t code) {
        std::string title;
        std::string message;
        errors->takeError(code, title, message);
        return message;
    };

    for (std::int32_t round = 0; connection != nullptr && round < runs; ++round) {
        for (std::int32_t i = 0; i < statementCount; ++i) {
            std::string statement;
            {
                Locked model(m_appFactory, m_model.get(), false);
                statement = model->getString(Console::PropStatements, i);
            }
            const auto started = std::chrono::steady_clock::now();
            messages.clear();
            CMSQLResult* result = nullptr;
            if (const std::int32_t code = connection->execute(statement, &result)) {
                post(errorMessage(code));
                for (const std::string& message : messages) post(message);
                connection->freeResult(result);
            } else {
                const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                    std::chrono::steady_clock::now() - started);
                const double seconds = static_cast<double>(elapsed.count()) * 0.001;
                while (true) {
                    if (result != nullptr && result->dataset != nullptr) {
                        std::unique_ptr<ICSDataset> dataset(m_appFactory->getDatasetFactory()->createDataset(
                            m_dialect, result->dataset, session->getServerSettings()));
                        const std::int32_t code = dataset != nullptr ? fetchResultRows(result, dataset.get()) : 0;
                        if (code != 0) {
                            post(errorMessage(code));
                        } else if (dataset != nullptr) {
                            printRowsResult(result, dataset.get(), statement, messages, seconds);
                        }
                    } else {
                        for (const std::string& line : commandResultLines(result, statement, http)) post(line);
                        for (const std::string& message : messages) post(message);
                        if (statement.find("use") == std::string::npos) post(" ");
                    }
                    messages.clear();
                    if (result == nullptr) break;
                    CMSQLResult* next = nullptr;
                    const std::int32_t code = connection->nextResult(result, &next);
                    connection->freeResult(result);
                    result = next;
                    if (code != 0) {
                        std::string title;
                        std::string message;
                        errors->takeError(code, title, message);  // not shown
                        break;
                    }
                    if (result == nullptr) break;
                }
                connection->freeResult(result);
            }
            Locked model(m_appFactory, m_model.get(), true);
            m_model->stopRequested = false;
        }
    }
    connection.reset();
    if (session != nullptr) session->stopped = false;
    Locked model(m_appFactory, m_model.get(), true);
    model->setInt(Console::PropInputLineCount, 1, -1);
    model->removeAllStrings(Console::PropStatements);
}

void CSConsoleForm::stop() {
    CMBase* holder = nullptr;
    CMConnSession* session = nullptr;
    {
        Locked model(m_appFactory, m_model.get(), true);
        holder = m_model->holder;
        session = m_model->session;
        m_model->stopRequested = true;
    }
    std::unique_ptr<ICSObjectConnAction> action(
        m_appFactory->getObjectConnActionFactory()->create(m_dialect, m_context));
    if (action != nullptr && session != nullptr) action->stopSession(holder, session);
}

CSConsoleForm::Layout CSConsoleForm::measure(ICSDataset* dataset) {
    Layout layout;
    const auto& rows = dataset->obtainRows();
    const std::int32_t columns = static_cast<std::int32_t>(dataset->obtainFields().count());
    for (std::int32_t c = 0; c < columns; ++c) {
        std::int32_t width = textWidth(dataset->obtainFieldNameAtIndex(c));
        for (CMDatasetRow* row : rows.items()) {
            width = std::max(width, dataset->obtainDataIsNull(row, c) ? 4 : textWidth(dataset->obtainStringData(row, c)));
        }
        layout.widths.push_back(width);
        layout.numeric.push_back(isNumericColumn(dataset, c));
    }
    return layout;
}

bool CSConsoleForm::printRows(ICSDataset* dataset, const Layout& layout, bool boxed) {
    std::int32_t maxRows = 0;
    std::int32_t perMessage = 1;
    {
        Locked model(m_appFactory, m_model.get(), false);
        maxRows = m_model->maxRowsShown;
        perMessage = std::max(1, m_model->linesPerMessage);
    }
    const auto& rows = dataset->obtainRows().items();
    const std::size_t firstShown =
        rows.size() > static_cast<std::size_t>(maxRows) ? rows.size() - static_cast<std::size_t>(maxRows) : 0;
    std::vector<std::string> block;
    bool stopped = false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        {
            Locked model(m_appFactory, m_model.get(), false);
            stopped = m_model->stopRequested;
        }
        if (stopped || block.size() == static_cast<std::size_t>(perMessage)) {
            post(joined(block, "\n"));
            block.clear();
            if (stopped) break;
        }
        if (i < firstShown) continue;
        std::string line;
        for (std::size_t c = 0; c < layout.widths.size(); ++c) {
            const std::int32_t w = layout.widths[c];
            const auto column = static_cast<std::int32_t>(c);
            const bool null = dataset->obtainDataIsNull(rows[i], column);
            const std::string value = null ? std::string() : dataset->obtainStringData(rows[i], column);
            const std::int32_t vw = textWidth(value);
            if (boxed) {
                if (null) {
                    line += "| NULL" + blanks(w - 3);
                } else if (layout.numeric[c]) {
                    line += "|" + blanks(w - vw + 1) + value + " ";
                } else {
                    line += "| " + value + blanks(w - vw + 1);
                }
            } else {
                if (c > 0) line += "|";
                if (null) {
                    line += blanks(w + 2);
                } else if (layout.numeric[c]) {
                    line += blanks(w - vw + 1) + value + " ";
                } else {
                    line += " " + value + blanks(w - vw + 1);
                }
            }
        }
        if (boxed) line += "|";
        block.push_back(line);
    }
    if (!stopped && !block.empty()) post(joined(block, "\n"));
    return stopped;
}

void CSConsoleForm::printAlignedTable(ICSDataset* dataset, const Messages& messages) {
    const Layout layout = measure(dataset);
    std::vector<std::string> header;
    std::vector<std::string> separator;
    for (std::size_t c = 0; c < layout.widths.size(); ++c) {
        const std::int32_t w = layout.widths[c];
        const std::string name = dataset->obtainFieldNameAtIndex(static_cast<std::int32_t>(c));
        const std::int32_t nw = textWidth(name);
        const std::int32_t left = (w - nw + 2) / 2;
        header.push_back(blanks(left) + name + blanks(w + 2 - left - nw));
        separator.push_back(std::string(static_cast<std::size_t>(w + 2), '-'));
    }
    post(joined(header, "|"));
    post(joined(separator, "+"));
    printRows(dataset, layout, false);
    const std::size_t count = dataset->obtainRows().count();
    post(count == 1 ? "(1 row)" : "(" + std::to_string(count) + " rows)");
    {
        Locked model(m_appFactory, m_model.get(), true);
        if (m_model->stopRequested) {
            m_model->stopRequested = false;
            post("terminated by user");
        }
    }
    post(" ");
    for (const std::string& message : messages) {
        if (message.size() > 7 && message.compare(0, 7, "SELECT ") == 0) continue;
        post(message);
    }
}

void CSConsoleForm::printBoxedTable(ICSDataset* dataset, double seconds) {
    const Layout layout = measure(dataset);
    std::string border;
    std::string header;
    for (std::size_t c = 0; c < layout.widths.size(); ++c) {
        const std::int32_t w = layout.widths[c];
        const std::string name = dataset->obtainFieldNameAtIndex(static_cast<std::int32_t>(c));
        border += "+" + std::string(static_cast<std::size_t>(w + 2), '-');
        header += "| " + name + blanks(w - textWidth(name) + 1);
    }
    border += "+";
    header += "|";
    post(border);
    post(header);
    post(border);
    printRows(dataset, layout, true);
    post(border);
    const std::size_t count = dataset->obtainRows().count();
    char elapsed[64];
    std::snprintf(elapsed, sizeof elapsed, " (%.2f sec)", seconds);
    post((count == 1 ? std::string("1 row in set") : std::to_string(count) + " rows in set") + elapsed);
    {
        Locked model(m_appFactory, m_model.get(), true);
        if (m_model->stopRequested) {
            m_model->stopRequested = false;
            post("terminated by user");
        }
    }
    post(" ");
}

std::string CSConsoleForm::currentHistoryEntry() {
    Locked model(m_appFactory, m_model.get(), true);
    const std::int32_t p = model->getInt(Console::PropHistoryPosition, -1);
    const std::int32_t n = model->getCount(Console::PropHistory);
    return p >= 0 && p < n ? model->getString(Console::PropHistory, p) : std::string();
}

std::string CSConsoleForm::previousHistoryEntry(bool move) {
    Locked model(m_appFactory, m_model.get(), true);
    const std::int32_t n = model->getCount(Console::PropHistory);
    const std::int32_t e = n == 1 ? 1 : model->getInt(Console::PropHistoryPosition, -1);
    if (e <= 0 || e - 1 >= n) return std::string();
    if (move) model->setInt(Console::PropHistoryPosition, e - 1, -1);
    return model->getString(Console::PropHistory, e - 1);
}

std::string CSConsoleForm::nextHistoryEntry(bool move) {
    Locked model(m_appFactory, m_model.get(), true);
    const std::int32_t p = model->getInt(Console::PropHistoryPosition, -1);
    const std::int32_t n = model->getCount(Console::PropHistory);
    if (p < 0 || p >= n - 1) return std::string();
    if (move) model->setInt(Console::PropHistoryPosition, p + 1, -1);
    return model->getString(Console::PropHistory, p + 1);
}

std::string CSConsoleForm::firstHistoryEntry(bool move) {
    Locked model(m_appFactory, m_model.get(), true);
    if (model->getCount(Console::PropHistory) == 0) return std::string();
    if (move) model->setInt(Console::PropHistoryPosition, 0, -1);
    return model->getString(Console::PropHistory, 0);
}

std::string CSConsoleForm::lastHistoryEntry(bool move) {
    Locked model(m_appFactory, m_model.get(), true);
    const std::int32_t n = model->getCount(Console::PropHistory);
    if (n == 0) return std::string();
    if (move) model->setInt(Console::PropHistoryPosition, n - 1, -1);
    return model->getString(Console::PropHistory, n - 1);
}

// ---- PostgreSQL

std::string CSConsoleForm_PGSQL::prompt() {
    Locked model(m_appFactory, m_model.get(), false);
    const CMConnSession* session = m_model->session;
    const std::string database = session != nullptr ? session->databaseName : std::string();
    return (database.empty() ? std::string("postgres") : database) + "=# ";
}

bool CSConsoleForm_PGSQL::isInputComplete(const std::string& text, const std::string& delimiter, bool& queue) {
    queue = true;
    return delimiter.empty() || text.find(delimiter) != std::string::npos;
}

void CSConsoleForm_PGSQL::setupSessionConfig(CMConnSessionConfig* config, Messages* messages) {
    config->addEventType(kExtraInfoNotice);
    config->addEventType(kExtraInfoCommandStatus);
    config->addEventType(kExtraInfoTunnelText);
    config->extraInfoCallback = [messages](CMConnSessionExtraInfoKey, const std::string& text, const std::string&,
                                           void*) { messages->push_back(text); };
}

void CSConsoleForm_PGSQL::printRowsResult(CMSQLResult* result, ICSDataset* dataset, const std::string& statement,
                                          const Messages& messages, double /*seconds*/) {
    if (usesHttpTunnel() && dataset->obtainFields().count() == 0) {
        for (const std::string& line : commandResultLines(result, statement, true)) post(line);
        for (const std::string& message : messages) post(message);
        post(" ");
        return;
    }
    if (dataset->obtainRows().count() == 0) {
        post("Empty set");
        post(" ");
        return;
    }
    printAlignedTable(dataset, messages);
}

std::vector<std::string> CSConsoleForm_PGSQL::commandResultLines(CMSQLResult* result, const std::string&,
                                                                 bool show) {
    if (!show) return {};
    const std::uint64_t rows = result != nullptr ? result->affectedRows : 0;
    if (rows == 0) return {"Command OK"};
    if (rows == 1) return {"Command OK - 1 row affected"};
    return {"Command OK - " + std::to_string(rows) + " rows affected"};
}

bool CSConsoleForm_PGSQL::isNumericColumn(ICSDataset* dataset, std::int32_t column) {
    auto& fields = dataset->obtainFields();
    if (column < 0 || static_cast<std::size_t>(column) >= fields.count()) return false;
    const auto* field = dynamic_cast<const CMDatasetField_PGSQL*>(fields.items()[static_cast<std::size_t>(column)]);
    if (field == nullptr) return false;
    switch (field->typeOid) {
        case 20: case 21: case 23: case 26: case 27: case 28: case 29: case 700: case 701: case 790: case 1700:
            return true;
        default:
            return false;
    }
}

ICSConsoleForm* createConsoleForm(ICSAppFactory* appFactory, CMContext* context, std::int32_t dialect) {
    return dialect == 2 ? new CSConsoleForm_PGSQL(appFactory, context) : nullptr;
}
