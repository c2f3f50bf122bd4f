#include "engine/fetchers/CSObjectDependencyService.h"

#include <array>
#include <map>
#include <memory>

#include "engine/connections/CSObjectConnAction.h"
#include "engine/datasets/ICSConnRDBMS.h"
#include "engine/datasets/ICSDataset.h"
#include "engine/model/CMConnSessionConfig.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMSQLResult.h"
#include "engine/model/CMServer.h"
#include "engine/runtime/CMConnSession.h"
#include "engine/runtime/CSErrorReport.h"
#include "engine/runtime/StringTransform.h"

std::int32_t CSObjectDependencyService::_executeQuery(CMBase* object, const std::string& sql, CMSQLResult** result) {
    return _executeQuery(object, [&sql](std::int64_t) { return sql; }, result);
}

std::int32_t CSObjectDependencyService::_executeQuery(
    CMBase* object, const std::function<std::string(std::int64_t version)>& statementFor, CMSQLResult** result) {
    *result = nullptr;
    const std::int32_t kind = object->getServerType();
    auto* context = findAncestorOfType<CMContext>(object);
    std::unique_ptr<ICSObjectConnAction> action(m_appFactory->getObjectConnActionFactory()->create(kind, context));
    if (action == nullptr) {
        return static_cast<std::int32_t>(reportEngineError(m_appFactory, "", kNoSessionForObject));
    }
    CMConnSession* session = nullptr;
    std::int32_t code = action->acquireSession(object, &session);
    if (code > 0) return code;
    if (session == nullptr) {
        return static_cast<std::int32_t>(reportEngineError(m_appFactory, "", kNoSessionForObject));
    }
    std::unique_ptr<ICSConnRDBMS> connection(
        m_appFactory->getConnFactory()->createConnRDBMS(kind, session, new CMConnSessionConfig, object));
    if (connection != nullptr) {
        std::uint64_t version = 0;
        if (auto* server = findAncestorOfType<CMServer>(object)) version = server->getServerVersion();
        if (version == 0) version = static_cast<std::uint64_t>(session->serverVersion);
        code = connection->execute(statementFor(static_cast<std::int64_t>(version)), result);
        if (code <= 0 && *result != nullptr) {
            bool fetched = true;
            if ((*result)->dataset != nullptr) {
                std::unique_ptr<ICSDataset> dataset(m_appFactory->getDatasetFactory()->createDataset(
                    kind, (*result)->dataset, session->getServerSettings()));
                if (dataset != nullptr) {
                    code = dataset->fetchFields(*result);
                    std::int64_t count = 0;
                    if (code <= 0) code = dataset->fetchRows(*result, 0, count);
                    fetched = code <= 0;
                }
            }
            // The server's result set is freed; the fetched rows stay in the result's dataset.
            if (fetched) connection->releaseResult(*result);
        }
    }
    connection.reset();
    action->releaseSession(object, session, false);
    return code;
}

// ---- Access-control lists

namespace {

constexpr std::int64_t kSeparateGroupsUntil = 80100;  // below: users and groups apart, "group " items
constexpr std::int64_t kGrantorsFrom = 70400;         // from: items carry "/grantor"

// The items of the array text between its braces, split at commas outside double quotes (a backslash inside quotes
// takes the next character with it). An empty last piece after a final comma is dropped.
std::vector<std::string> splitACLItems(const std::string& inner) {
    std::vector<std::string> items;
    std::string current;
    bool quoted = false;
    for (std::size_t i = 0; i < inner.size(); ++i) {
        const char c = inner[i];
        if (quoted && c == '\\' && i + 1 < inner.size()) {
            current += c;
            current += inner[++i];
            continue;
        }
        if (c == '"') quoted = !quoted;
        if (c == ',' && !quoted) {
            items.push_back(current);
            current.clear();
            continue;
        }
        current += c;
    }
    if (!current.empty()) items.push_back(current);
    return items;
}

// Whether the text from `at` (an "=") is privilege letters, each possibly followed by "*", then "/" and at least
// one more character up to the end, none of them a line break.
bool privilegesRunToTheEnd(const std::string& w, std::size_t at) {
    const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    std::size_t i = at + 1;
    const std::size_t first = i;
    while (i < w.size() && isLetter(w[i])) {
        ++i;
        if (i < w.size() && w[i] == '*') ++i;
    }
    if (i == first || i >= w.size() || w[i] != '/' || i + 1 >= w.size()) return false;
    return w.find_first_of("\r\n", i + 1) == std::string::npos;
}

// A name written between backslash-quote pairs inside a quoted element, back to the plain name.
void unquoteName(std::string& name) {
    if (name.size() > 3 && name.compare(0, 2, "\\\"") == 0 && name.compare(name.size() - 2, 2, "\\\"") == 0) {
        name = name.substr(2, name.size() - 4);
        name = replaceAll(name, "\\\"\\\"", "\"");
        name = replaceAll(name, "\\\\", "\\");
    }
}

}  // namespace

std::vector<STACLEntry> parseACL(const std::string& text, std::int64_t serverVersion, bool wantGroups, bool wantAll) {
    std::vector<STACLEntry> entries;
    if (text.size() < 3 || text.front() != '{' || text.back() != '}') return entries;
    for (const std::string& item : splitACLItems(text.substr(1, text.size() - 2))) {
        entries.push_back(parseACLItem(item, serverVersion, wantGroups, wantAll));
    }
    return entries;
}

STACLEntry parseACLItem(const std::string& item, std::int64_t serverVersion, bool wantGroups, bool wantAll) {
    STACLEntry entry;
    std::string s = item;
    bool quoted = false;
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') {
        s = s.substr(1, s.size() - 2);
        quoted = true;
    }
    const std::string w = quoted ? replaceAll(s, "\"\"", "\\\"") : s;

    std::size_t p = std::string::npos;
    if (w.size() > 2 && w.compare(0, 2, "\\\"") == 0) {
        for (std::size_t at = w.find('='); at != std::string::npos; at = w.find('=', at + 1)) {
            if (privilegesRunToTheEnd(w, at)) {
                p = at;
                break;
            }
        }
    } else if (serverVersion < kGrantorsFrom) {
        p = s.rfind('=');
    } else {
        p = s.find('=');
    }
    if (p == std::string::npos) return entry;

    if (p == 0) {
        entry.grantee = "public";
        entry.isGroup = true;
        if (serverVersion < kGrantorsFrom) {
            entry.privileges = s.substr(1);
            return entry;
        }
    } else if (serverVersion < kSeparateGroupsUntil) {
        const std::string g = s.substr(0, p);
        if (g.size() > 6 && g.compare(0, 6, "group ") == 0) {
            if (wantAll || wantGroups) {
                entry.grantee = g.substr(6);
                entry.isGroup = true;
            }
        } else if (wantAll || !wantGroups) {
            entry.grantee = g;
        }
        if (serverVersion < kGrantorsFrom) {
            if (quoted) entry.grantee = replaceAll(entry.grantee, "\\\"", "\"");
            entry.privileges = s.substr(p + 1);
            return entry;
        }
    } else {
        entry.grantee = w.substr(0, p);
    }
    if (quoted && p > 0) unquoteName(entry.grantee);

    // The grantor follows the first "/" after the separator (a name before it may hold one).
    const std::size_t slash = s.find('/', p);
    if (slash != std::string::npos) {
        entry.grantor = s.substr(slash + 1);
        if (quoted) unquoteName(entry.grantor);
        entry.privileges = s.substr(p + 1, slash - p - 1);
    }
    return entry;
}

std::int32_t privilegeFromACLLetter(char letter) {
    switch (letter) {
        case 'c': return 1;
        case 'C': return 2;
        case 'd': return 3;
        case 'X': return 4;
        case 'a': return 5;
        case 'x': return 6;
        case 'r': return 7;
        case 'T': return 8;
        case 't': return 9;
        case 'D': return 10;
        case 'w': return 11;
        case 'U': return 12;
        case 'R': return 13;
        default: return 0;
    }
}

std::int32_t privilegeListPropertyId(std::int32_t granteeType, const std::string& kindName) {
    // Group, privilege collection, role, user.
    static const std::map<std::string, std::array<std::int32_t, 4>> kIds = {
        {"catalog", {6, 3, 20, 11}},     {"tablespace", {8, 5, 22, 13}},
        {"schema", {7, 4, 21, 12}},      {"table", {11, 8, 25, 16}},
        {"view", {12, 10, 27, 17}},      {"mview", {-1, 11, 26, -1}},
        {"function", {10, 7, 24, 15}},   {"sequence", {13, 12, 28, 18}},
        {"language", {9, 6, 23, 14}},    {"foreignserver", {-1, 13, 31, -1}},
        {"foreigndatawrapper", {-1, 14, 30, -1}}, {"field", {-1, 9, 29, -1}},
    };
    int column = -1;
    switch (granteeType) {
        case 149: column = 0; break;
        case 333: column = 1; break;
        case 395: column = 2; break;
        case 532: column = 3; break;
        default: return -1;
    }
    auto found = kIds.find(kindName);
    return found != kIds.end() ? found->second[static_cast<std::size_t>(column)] : -1;
}
