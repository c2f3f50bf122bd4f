// The SQL parser service: turns one statement into the position index that code completion reads, and writes a
// statement that made the parser fail to "ParserCrash.log". It keeps only the application factory, so one instance
// may parse any number of texts on any thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/runtime/CSProductFactory.h"
#include "engine/runtime/ICSAppFactory.h"
#include "engine/runtime/PasswordMask.h"

class CMSQLParser;
struct VisibleIdentSummary;

class ICSSQLParser {
public:
    virtual ~ICSSQLParser() = default;
    // A new result (owned by the caller, never null) for the statement text, which need not be terminated.
    virtual CMSQLParser* parse(std::int32_t connectionType, const char* text, std::int64_t length) = 0;
    // The summary of the range holding the offset, or null; shared, so it outlives an update of the result.
    virtual std::shared_ptr<const VisibleIdentSummary> itemAt(const CMSQLParser* result, std::int64_t offset) = 0;
};

class CSSQLParser final : public ICSSQLParser {
public:
    explicit CSSQLParser(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}

    CMSQLParser* parse(std::int32_t connectionType, const char* text, std::int64_t length) override;
    std::shared_ptr<const VisibleIdentSummary> itemAt(const CMSQLParser* result, std::int64_t offset) override;

private:
    void writeCrashLog(const char* text, std::int64_t length);

    ICSAppFactory* m_appFactory;
};

class ICSSQLParserFactory : public ICSFactory {
public:
    virtual ICSSQLParser* create() = 0;
};

class CSSQLParserFactory final : public CSProductFactory<ICSSQLParserFactory, CSSQLParser> {
public:
    using CSProductFactory::CSProductFactory;
};

// The parser dialect of a connection type: 1 to 5 to themselves, MariaDB (6) to MySQL; 0 (no parser) otherwise.
int parserDialectOfConnectionType(std::int32_t connectionType);
