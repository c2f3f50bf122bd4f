// The controller's SQL text services: quoting by database kind, the editors' parser caches, statement splitting.
#include <memory>
#include <string>

#include "bridge/CCDivurur.h"
#include "engine/model/CMSQLParser.h"
#include "engine/model/CMSQLSplitterResult.h"
#include "engine/runtime/CMConnSession.h"
#include "engine/runtime/ICSFieldTypeGuesser.h"
#include "engine/runtime/ICSSQLHelper.h"
#include "engine/sqlparse/CSSQLParserCache.h"
#include "engine/sqlparse/CSSQLSplitter.h"

namespace {

// The shared helper of the kind (kept by its factory), or null for a kind without one.
ICSSQLHelper* helperOf(ICSAppFactory* appFactory, std::int32_t databaseKind) {
    return appFactory != nullptr ? appFactory->getSQLHelperFactory()->sharedSQLHelper(databaseKind) : nullptr;
}

}  // namespace

std::string CCDivurur::sqlHelperFormat(const std::string& identifier, std::int32_t databaseKind) {
    ICSSQLHelper* helper = helperOf(m_appFactory, databaseKind);
    return helper != nullptr ? helper->quoteIdentifier(identifier, 0) : identifier;
}

std::string CCDivurur::sqlHelperQuoteIfNeeded(const std::string& identifier, std::int32_t databaseKind) {
    ICSSQLHelper* helper = helperOf(m_appFactory, databaseKind);
    return helper != nullptr ? helper->quoteIdentifierIfNeeded(identifier, 0) : identifier;
}

std::string CCDivurur::sqlHelperUnquote(const std::string& identifier, std::int32_t databaseKind) {
    ICSSQLHelper* helper = helperOf(m_appFactory, databaseKind);
    return helper != nullptr ? helper->unquoteIdentifier(identifier, 0) : identifier;
}

std::string CCDivurur::sqlHelperFormatText(const std::string& text, std::int32_t databaseKind) {
    // The helper's literal escaping reads no client-library state: a connection seen earlier with other string
    // settings cannot change what this gives.
    ICSSQLHelper* helper = helperOf(m_appFactory, databaseKind);
    return helper != nullptr ? helper->escapeString(text) : text;
}

std::string CCDivurur::sqlHelperPassText(const std::string& text, std::int32_t databaseKind) {
    ICSSQLHelper* helper = helperOf(m_appFactory, databaseKind);
    return helper != nullptr ? helper->transformText(text) : text;
}

std::string CCDivurur::sqlHelperEscapeBinary(const std::uint8_t* bytes, std::uint64_t length, CMObject* session,
                                             std::int32_t databaseKind) {
    const std::string data = bytes != nullptr ? std::string(reinterpret_cast<const char*>(bytes), length) : "";
    ICSSQLHelper* helper = helperOf(m_appFactory, databaseKind);
    return helper != nullptr ? helper->escapeByteaText(data, dynamic_cast<CMConnSession*>(session)) : data;
}

CMSQLParserCache* CCDivurur::sqlParserCacheCreate(std::int32_t databaseKind) {
    return new CMSQLParserCache(databaseKind);
}

void CCDivurur::sqlParserCacheParse(CMSQLParserCache* cache, const char* text, std::int64_t length) {
    if (cache == nullptr || text == nullptr || length <= 0 || m_appFactory == nullptr) return;
    std::unique_ptr<ICSSQLParserCache> service(m_appFactory->getSQLParserCacheFactory()->create());
    if (service) service->update(cache, text, length);
}

std::shared_ptr<const VisibleIdentSummary> CCDivurur::sqlParserCacheLookup(CMSQLParserCache* cache,
                                                                           std::int64_t position) {
    if (cache == nullptr || m_appFactory == nullptr) return nullptr;
    std::unique_ptr<ICSSQLParserCache> service(m_appFactory->getSQLParserCacheFactory()->create());
    return service ? service->itemAt(cache, position) : nullptr;
}

void CCDivurur::sqlParserCacheRelease(CMSQLParserCache* cache) { delete cache; }

CMSQLSplitterResult* CCDivurur::sqlSplit(std::int32_t databaseKind, const char* text, std::int64_t length) {
    auto* result = new CMSQLSplitterResult;
    if (text == nullptr || m_appFactory == nullptr) return result;
    std::unique_ptr<ICSSQLSplitter> splitter(m_appFactory->getSQLSplitterFactory()->create());
    if (splitter) splitter->split(databaseKind, text, length, result);
    return result;
}

std::pair<std::uint64_t, std::uint64_t> CCDivurur::sqlSplitterResultStatementAt(CMSQLSplitterResult* result,
                                                                                std::int64_t position,
                                                                                bool nearest) {
    if (result == nullptr || m_appFactory == nullptr) return {0, 0};
    std::unique_ptr<ICSSQLSplitter> splitter(m_appFactory->getSQLSplitterFactory()->create());
    return splitter ? splitter->statementRange(result, position, nearest) : std::pair<std::uint64_t, std::uint64_t>{0, 0};
}

void CCDivurur::sqlSplitterResultRelease(CMSQLSplitterResult* result) { delete result; }

namespace {

// The guesser of the kind, made for one call, or null.
std::unique_ptr<ICSFieldTypeGuesser> guesserOf(ICSAppFactory* appFactory, std::int32_t databaseKind) {
    return std::unique_ptr<ICSFieldTypeGuesser>(
        appFactory != nullptr ? appFactory->getFieldTypeGuesserFactory()->create(databaseKind) : nullptr);
}

}  // namespace

std::string CCDivurur::fieldTypeGuess(const std::string& fieldName, std::int32_t databaseKind) {
    auto guesser = guesserOf(m_appFactory, databaseKind);
    return guesser ? guesser->guessFieldType(fieldName) : std::string();
}

std::int32_t CCDivurur::fieldTypeGuessNumber(const std::string& typeName, std::int32_t databaseKind) {
    auto guesser = guesserOf(m_appFactory, databaseKind);
    return guesser ? guesser->guessFieldLength(typeName) : -1;
}

std::int32_t CCDivurur::fieldTypeGuessNumber2(const std::string& typeName, std::int32_t databaseKind) {
    auto guesser = guesserOf(m_appFactory, databaseKind);
    return guesser ? guesser->guessFieldScale(typeName) : -1;
}

bool CCDivurur::javaScriptUtilityComplete(const std::string&, std::int64_t, void*) { return false; }
