// The snippet fetcher: fills a project's snippet list from the snippet files of its folders ("General", then each
// served kind), and adds the preset snippets to the local project's list. The list is read from disk only while it
// is empty; every fetch ends with "ProjectObjectListFetched" (when the fetch option is set).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/fetchers/CSFileFetcher.h"

class CMProject;
class CMSnippet;

class CSSnippetFetcher final : public CSFileFetcher {
public:
    using CSFileFetcher::CSFileFetcher;
    static ICSFileFetcher* make(ICSAppFactory* appFactory) { return new CSSnippetFetcher(appFactory); }

    std::int32_t fetchFiles(CMObject* holder) override { return fetchObjectList(holder); }
    // The object must be a CMProject; 0.
    std::int32_t fetchObjectList(CMObject* object);
    // Sets the listed snippet's path.
    void _assignFileToObject(CMObject* object, const std::string& stem, const std::string& extension,
                             const std::string& path, const STDateTime& creation, const STDateTime& modification,
                             const STDateTime& access, std::int64_t size) override;

    // Appends the nine preset snippets to the project's list, in their fixed order.
    void addPresetSnippets(CMProject* project);
};

// Marks each word's first occurrence at or after the end of the previous match as a placeholder; a word not found
// marks nothing and leaves the search position.
void markPlaceholders(CMSnippet* snippet, const std::vector<std::string>& words);
