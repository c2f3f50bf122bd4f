// The snippet fetcher and the preset snippets.
#include "engine/objects/CSSnippetFetcher.h"

#include <memory>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/model/CMFile.h"
#include "engine/model/CMProject.h"
#include "engine/model/CMRange.h"
#include "engine/model/CMSnippet.h"
#include "engine/objects/CSObjectPathProvider.h"
#include "engine/objects/CSSnippetHandler.h"
#include "engine/runtime/ICSFileService.h"
#include "engine/runtime/ICSNotificationCenter.h"
#include "engine/runtime/ObjectTypes.h"

namespace {

struct PresetSnippet {
    const char* presetId;
    const char* name;
    const char* label;
    std::int32_t connType;
    const char* text;
    std::vector<std::string> words;
    const char* comment;
};

const std::vector<PresetSnippet>& presetSnippets() {
    static const std::vector<PresetSnippet> presets = {
        {"GENERAL_000001", "SELECT Syntax", "DML", 0, "SELECT select_expr FROM table_references",
         {"select_expr", "table_references"}, "Retrieve rows selected from one or more tables"},
        {"GENERAL_000002", "INSERT Syntax", "DML", 0, "INSERT INTO tbl_name VALUES(expr, expr)",
         {"tbl_name", "expr", "expr"}, "Insert new rows into an existing table"},
        {"GENERAL_000003", "UPDATE Syntax", "DML", 0,
         "UPDATE table_reference SET col_name1=expr1 WHERE where_condition",
         {"table_reference", "col_name1", "expr1", "where_condition"},
         "Updates columns of existing rows in the named table with new values"},
        {"GENERAL_000004", "COMMENTS", "Comment", 0, "--\n-- Comments goes here\n--\n", {"Comments goes here"},
         "Create a comment"},
        {"PGSQL_000001", "CASE", "Flow Control", 2,
         "CASE case_value\n\tWHEN when_value THEN\n\t\tstatement_list\n\tELSE\n\t\tstatement_list\nEND CASE;\n",
         {"case_value", "when_value", "statement_list", "statement_list"}, "Create a conditional construct"},
        {"PGSQL_000002", "IF...ELSE...", "Flow Control", 2,
         "IF search_condition THEN\n\tstatement_list\nELSE\n\tstatement_list\nEND IF;\n",
         {"search_condition", "statement_list", "statement_list"}, "Create a IF...ELSE... construct"},
        {"PGSQL_000003", "LOOP", "Flow Control", 2,
         "LOOP\n\tstatement_list\n\n\tIF exit_condition THEN\n\t\tEXIT; \n\tEND IF; \nEND LOOP;\n",
         {"statement_list", "exit_condition"}, "Create a simple loop construct"},
        {"PGSQL_000004", "FOR", "Flow Control", 2, "FOR var IN REVERSE 1..10 LOOP\n\tstatement_list\nEND LOOP;\n",
         {"var", "REVERSE", "1", "10", "statement_list"},
         "Create a FOR construct. The variable iterates over a range."},
        {"PGSQL_000005", "WHILE", "Flow Control", 2, "WHILE search_condition LOOP\n\tstatement_list\nEND LOOP;\n",
         {"search_condition", "statement_list"},
         "Create a WHILE construct. The statement list within a WHILE statement is repeated as long as the "
         "search_condition expression is true."},
    };
    return presets;
}

}  // namespace

void markPlaceholders(CMSnippet* snippet, const std::vector<std::string>& words) {
    std::size_t position = 0;
    for (const std::string& word : words) {
        const std::size_t found = snippet->text.find(word, position);
        if (found == std::string::npos) continue;
        snippet->insertPlaceholder(
            new CMRange(static_cast<std::int64_t>(found), static_cast<std::int64_t>(word.size())), -1);
        position = found + word.size();
    }
}

void CSSnippetFetcher::addPresetSnippets(CMProject* project) {
    CSPropertyAccessorScope accessor(m_appFactory, project, CSPropertyAccessorScope::Lock::Write);
    for (const PresetSnippet& row : presetSnippets()) {
        auto* snippet = new CMSnippet(row.presetId);
        snippet->name = row.name;
        snippet->label = row.label;
        snippet->connType = row.connType;
        snippet->text = row.text;
        markPlaceholders(snippet, row.words);
        snippet->comment = row.comment;
        accessor->insertObject(CMProject::PropSnippets, snippet, -1);
    }
}

std::int32_t CSSnippetFetcher::fetchObjectList(CMObject* object) {
    auto* project = dynamic_cast<CMProject*>(object);
    if (project == nullptr) return 0;
    {
        CSPropertyAccessorScope accessor(m_appFactory, project, CSPropertyAccessorScope::Lock::Write);
        if (accessor->getCount(CMProject::PropSnippets) == 0) {
            std::unique_ptr<ICSObjectPathProvider> paths(
                m_appFactory->getObjectPathProviderFactory()->create(ObjectType::CMProject));
            const std::string folder = paths->obtainFileFolderPath(project);
            std::unique_ptr<ICSFileService> files(m_appFactory->getFileServiceFactory()->create());
            // The kinds this system serves: PostgreSQL.
            const std::vector<std::string> folders = {files->appendPathComponent(folder, "General"),
                                                      files->appendPathComponent(folder, snippetKindName(2))};
            _fetchObjectListByKey(project, folders, {"ksnippet"}, CMProject::PropSnippets, ObjectType::CMSnippet,
                                  [](CMObject* listed) {
                                      auto* file = dynamic_cast<CMFile*>(listed);
                                      return file != nullptr ? file->getPath() : std::string();
                                  });
            std::unique_ptr<ICSSnippetHandler> handler(m_appFactory->getSnippetHandlerFactory()->create());
            for (std::int32_t i = 0; i < accessor->getCount(CMProject::PropSnippets); ++i) {
                handler->loadSnippet(static_cast<CMSnippet*>(accessor->getObject(CMProject::PropSnippets, i)));
            }
            if (project->kind == CMProject::KindLocal) addPresetSnippets(project);
        }
    }
    if (fetchOption() != 0) {
        std::int32_t listType = ObjectType::CMSnippet;
        m_appFactory->getNotificationCenterFactory()->getShared()->postNotification(
            CSNotificationName::ProjectObjectListFetched, project, &listType);
    }
    return 0;
}

void CSSnippetFetcher::_assignFileToObject(CMObject* object, const std::string&, const std::string&,
                                           const std::string& path, const STDateTime&, const STDateTime&,
                                           const STDateTime&, std::int64_t) {
    if (auto* snippet = dynamic_cast<CMSnippet*>(object)) snippet->setPath(path);
}
