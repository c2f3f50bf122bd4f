// The snippet handler: keeps a user snippet and its file in step (read, write, delete, move to another kind's
// folder). Preset snippets have no file: every operation leaves them alone and answers 0.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/runtime/ICSAppFactory.h"
#include "engine/runtime/STDateTime.h"

class CMProject;
class CMSnippet;

class ICSSnippetHandler {
public:
    virtual ~ICSSnippetHandler() = default;
    // Reads the snippet's file into it; an unreadable or invalid file leaves the snippet as it was. 0.
    virtual std::int32_t loadSnippet(CMSnippet* snippet) = 0;
    // Gives a snippet without a path a new file of its own in its kind's folder, then writes the file whole
    // (temporary and rename). 0 or the write's error number; a new file that could not be written is removed and
    // the snippet keeps no path.
    virtual std::int32_t saveSnippet(CMSnippet* snippet) = 0;
    // 0, or the error number of the deletion.
    virtual std::int32_t deleteSnippetFile(CMSnippet* snippet) = 0;
    // Sets the kind and moves the file into the new kind's folder under a new name. 0, or the error number of the
    // move, in which case the snippet keeps its kind and its old path.
    virtual std::int32_t changeConnType(CMSnippet* snippet, std::int32_t connType) = 0;
};

class CSSnippetHandler final : public ICSSnippetHandler {
public:
    explicit CSSnippetHandler(ICSAppFactory* appFactory);

    std::int32_t loadSnippet(CMSnippet* snippet) override;
    std::int32_t saveSnippet(CMSnippet* snippet) override;
    std::int32_t deleteSnippetFile(CMSnippet* snippet) override;
    std::int32_t changeConnType(CMSnippet* snippet, std::int32_t connType) override;

    // The local date and time with milliseconds that new file names are made from (tests give a fixed one).
    void setClock(std::function<STDateTime()> localNow) { m_localNow = std::move(localNow); }

    // The snippet's file as text: the JSON object of the snippet file format, indented.
    std::string snippetFileText(CMSnippet* snippet);

private:
    // Creates a new empty file (exclusively) for the snippet of the project and kind: seventeen digits of the
    // local date and time with milliseconds, then ".ksnippet"; a name already taken is bumped by one millisecond.
    // The new path, or empty with the error number set.
    std::string createSnippetFile(CMProject* project, std::int32_t connType, std::int32_t* error);
    std::int32_t writeSnippetFile(CMSnippet* snippet);
    std::int32_t fileError(const std::string& code, const std::string& message);

    ICSAppFactory* m_appFactory;
    std::function<STDateTime()> m_localNow;
};

// `create` makes a new handler for the caller on every call.
class ICSSnippetHandlerFactory : public ICSFactory {
public:
    virtual ICSSnippetHandler* create() = 0;
};

class CSSnippetHandlerFactory final : public ICSSnippetHandlerFactory {
public:
    explicit CSSnippetHandlerFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    ICSSnippetHandler* create() override { return new CSSnippetHandler(m_appFactory); }

private:
    ICSAppFactory* m_appFactory;
};
