// The snippet design form: prepares a working copy of a snippet (new, existing or duplicate), reloads it from its
// file and saves it into the project's snippet list and its file. CSSnippetAction deletes snippets with their files.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/model/ICSDesignForm.h"
#include "engine/objects/ICSObjectDeleter.h"
#include "engine/session/CSForm.h"

class CMSnippet;
class CMSnippetForm;

class CSSnippetDesignForm final : public CSForm, public virtual ICSDesignForm {
public:
    static constexpr std::int32_t kFormKind = 68;

    // The form owns the model and hands it to the garbage centre when it goes.
    CSSnippetDesignForm(ICSAppFactory* appFactory, CMContext* context, CMSnippetForm* model);
    ~CSSnippetDesignForm() override;
    CSSnippetDesignForm(const CSSnippetDesignForm&) = delete;
    CSSnippetDesignForm& operator=(const CSSnippetDesignForm&) = delete;
    // A form over a new model, for the design-form factory.
    static ICSDesignForm* make(ICSAppFactory* appFactory, CMContext* context);

    CMForm* getModel() override;
    // Removes the callback.
    std::int32_t close() override;

    // 101 while the model is prepared for a new snippet, fetched, or blocked.
    std::int32_t prepareWithDuplicateObject(CMBase* object) override;
    std::int32_t prepareWithExistingObject(CMBase* object) override;
    // The parent must be a project.
    std::int32_t prepareNew(CMBase* parent, std::int32_t objectKind) override;
    std::int32_t fetch() override;
    // Carries the edited snippet into the designed one (appending a new one to the project's list) and writes its
    // file; the state is 0 when saved, 2 when the file could not be written (its error number is the answer).
    std::int32_t save(bool saveAsNew, std::int32_t* state, std::int32_t* refreshResult) override;
    // Snippets run no statements of their own and have no server properties or pick lists.
    std::int32_t obtainChangesSQL(bool, std::string, std::string& sql) override {
        sql.clear();
        return 0;
    }
    std::set<std::int32_t> obtainVersionSupportedProperties(std::int32_t) override { return {}; }
    std::set<std::int32_t> obtainRelatedSupportedProperties(CMBase*) override { return {}; }
    std::vector<CSDesignFormListEntry> obtainList(std::int32_t, bool, STMiscParams*) override { return {}; }
    // Snippet names need not be unique.
    bool isNameAvailable(const std::string&) override { return true; }
    bool checkNameForSave(const std::string&) { return true; }
    CMObject* getDesignedObject() override;
    CMObject* getEditingObject() override;
    void setPreparedCallback(PreparedCallback callback) override;

private:
    enum class Slot { Base, Edited };
    // Replaces the slot's snippet by a copy of the source (the old one goes to the garbage centre); the callback
    // hears of a new edited snippet.
    void copySnippetInto(CMSnippet* source, Slot target);
    // A new empty snippet whose parent is the project becomes the base snippet.
    void newBaseSnippet(CMBase* project);
    void discard(CMObject* object);

    CMSnippetForm* m_model;
};

// Deletes snippets: each file first, then the snippet leaves its project's list and goes to the garbage centre.
// Stops at the first file that cannot be deleted (its error number is the answer); every project that lost a
// snippet hears "ProjectObjectListFetched" once.
class CSSnippetAction final : public ICSObjectDeleter {
public:
    explicit CSSnippetAction(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}

    std::int32_t deleteObject(CMBase* object) override;
    std::int32_t deleteObjects(const COList<CMBase*>& objects) override;
    std::int32_t emptyObject(CMBase*) override { return 0; }
    std::int32_t emptyObjects(const COList<CMBase*>&) override { return 0; }
    std::int32_t truncateObject(CMBase*) override { return 0; }
    std::int32_t truncateObjects(const COList<CMBase*>&) override { return 0; }

private:
    ICSAppFactory* m_appFactory;
};
