// The SQL parser service: the collecting pass over a parsed statement and the crash log.
#include "engine/sqlparse/CSSQLParser.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <strings.h>

#include <unordered_map>

#include "engine/model/CMSQLParser.h"
#include "engine/runtime/ICSAppPathProvider.h"
#include "engine/runtime/ICSFileService.h"
#include "engine/runtime/NumberText.h"
#include "engine/runtime/PasswordMask.h"
#include "engine/sqlparse/NParser.h"

namespace {

std::uint32_t hashText(const char* text) {
    if (text == nullptr) {
        return 0;
    }
    return hashOneAtATime(reinterpret_cast<const unsigned char*>(text), std::strlen(text));
}

std::uint32_t hashText(const std::string& text) {
    return hashOneAtATime(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

bool isColumn(const CompletionItem* item) { return (item->kind & 2) != 0 && (item->context & 2) != 0; }
bool isSource(const CompletionItem* item) { return (item->kind & 1) != 0 || (item->kind & 4) != 0; }

// Whether some candidate's placement calls for none of qualifier, table and alias.
bool isOpen(const NParser::Items& items) {
    return std::any_of(items.begin(), items.end(), [](const CompletionItem* item) { return (item->context & 13) == 0; });
}

// A number that is equal for offsets with equal candidates.
std::uint32_t signatureOf(const NParser::Items& items) {
    bool open = isOpen(items);
    std::set<std::uint32_t> values;
    for (const CompletionItem* item : items) {
        if (isColumn(item)) {
            values.insert(hashText(item->owner) ^ (hashText(item->name) << 1));
        } else if (open && isSource(item)) {
            values.insert((hashText(item->owner) << 2) ^ (hashText(item->name) << 3));
        }
    }
    std::uint32_t signature = 0;
    for (std::uint32_t value : values) {
        signature ^= value;
    }
    return signature + (open ? 1 : 2);
}

std::shared_ptr<const VisibleIdentSummary> summaryOf(const NParser::Items& items) {
    auto summary = std::make_shared<VisibleIdentSummary>();
    summary->open = isOpen(items);
    summary->sources.reserve(items.size());
    std::set<std::uint32_t> seen;
    auto add = [&](std::vector<std::array<std::string, 3>>& list, std::array<std::string, 3> triple) {
        std::uint32_t hash = hashText(triple[0]) ^ (hashText(triple[1]) << 1) ^ (hashText(triple[2]) << 2);
        if (seen.insert(hash).second) {
            list.push_back(std::move(triple));
        }
    };
    auto text = [](const char* value) { return std::string(value != nullptr ? value : ""); };
    for (const CompletionItem* item : items) {
        if (isColumn(item)) {
            add(summary->columns, {std::string(), text(item->owner), text(item->name)});
        } else if (summary->open && isSource(item)) {
            add(summary->sources, {text(item->owner), text(item->name), std::string()});
        }
    }
    return summary;
}

// For every offset 0 to n, the candidates' summary; neighbouring offsets with the same signature share a range and
// equal signatures share a summary. Candidates are released after every offset, so memory stays bounded however
// long the statement is.
void collect(NParser& parser, std::int64_t n, CMSQLParser& result) {
    std::unordered_map<std::uint32_t, std::shared_ptr<const VisibleIdentSummary>> known;
    std::int64_t start = 0;
    std::uint32_t previous = 0;
    std::shared_ptr<const VisibleIdentSummary> current;
    for (std::int64_t offset = 0; offset <= n; ++offset) {
        const NParser::Items& items = parser.candidatesAt(offset);
        std::uint32_t signature = signatureOf(items);
        if (offset == 0 || signature != previous) {
            if (offset > 0) {
                result.ranges.push_back({start, offset - start, current});
            }
            auto found = known.find(signature);
            if (found == known.end()) {
                found = known.emplace(signature, summaryOf(items)).first;
            }
            current = found->second;
            start = offset;
            previous = signature;
        }
        parser.clearCandidates();
    }
    result.ranges.push_back({start, n + 1 - start, current});
}

}  // namespace

int parserDialectOfConnectionType(std::int32_t connectionType) {
    if (connectionType >= 1 && connectionType <= 5) {
        return connectionType;
    }
    return connectionType == 6 ? 1 : 0;
}

CMSQLParser* CSSQLParser::parse(std::int32_t connectionType, const char* text, std::int64_t length) {
    auto* result = new CMSQLParser();
    if (text == nullptr || length <= 0) {
        return result;
    }
    result->text.assign(text, static_cast<std::size_t>(length));
    result->textHash = hashText(result->text);
    int dialect = parserDialectOfConnectionType(connectionType);
    std::unique_ptr<NParser> parser(dialect != 0 ? NParser::create(dialect) : nullptr);
    if (!parser) {
        return result;
    }
    try {
        char* buffer = parser->growBuffer(static_cast<std::size_t>(length) + 1);
        std::memcpy(buffer, text, static_cast<std::size_t>(length));
        buffer[length] = '\0';
        // A failed parse leaves an empty code model and still gives ranges.
        parser->parse(buffer, length);
        collect(*parser, length, *result);
    } catch (...) {
        writeCrashLog(text, length);
    }
    return result;
}

void CSSQLParser::writeCrashLog(const char* text, std::int64_t length) {
    std::string folder = m_appFactory->getAppPathProviderFactory()->getSharedDefault()->obtainPath(kPathLogs);
    if (folder.empty()) {
        return;
    }
    std::unique_ptr<ICSFileService> files(m_appFactory->getFileServiceFactory()->create());
    std::string path = files->appendPathComponent(folder, "ParserCrash.log");
    // Statement texts may hold role passwords: the file is the owner's alone and the password literals are masked.
    std::string content = maskPasswords(text, static_cast<std::size_t>(length));
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        return;
    }
    ::fchmod(fd, 0600);
    std::size_t written = 0;
    while (written < content.size()) {
        ssize_t n = ::write(fd, content.data() + written, content.size() - written);
        if (n <= 0) {
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

std::shared_ptr<const VisibleIdentSummary> CSSQLParser::itemAt(const CMSQLParser* result, std::int64_t offset) {
    if (result == nullptr || result->ranges.empty() || offset < 0) {
        return nullptr;
    }
    const auto& ranges = result->ranges;
    auto after = std::upper_bound(ranges.begin(), ranges.end(), offset,
                                  [](std::int64_t value, const CMSQLParserRange& range) { return value < range.start; });
    if (after == ranges.begin()) {
        return nullptr;
    }
    const CMSQLParserRange& range = *std::prev(after);
    return offset < range.start + range.length ? range.summary : nullptr;
}
