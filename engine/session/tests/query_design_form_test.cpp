// The query tab's form without a server: names and paths of saved queries, saving and loading through the tab's
// callbacks, outside files, the saved-query listing and the replacement of the execution form.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/designforms/CSDesignFormFactory.h"
#include "engine/fetchers/ICSFileFetcher.h"
#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMProject.h"
#include "engine/model/CMQuery.h"
#include "engine/model/CMQueryDesignForm.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/CSNames.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/runtime/ICSNotificationCenter.h"
#include "engine/session/CSQueryDesignForm.h"
#include "tests/support/TempDir.h"

namespace corelline::test {
namespace {

class QueryDesignFormTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        server_ = new CMServer_PGSQL;
        server_->name = "local";
        server_->getSettings()->setSavePath(tmp.file("conn"));
        context_.getLocalProject()->addObject(server_);
        catalog_ = new CMCatalog_PGSQL;
        catalog_->name = "shop";
        server_->addCatalog(catalog_);
        schema_ = new CMSchema_PGSQL;
        schema_->name = "sales";
        catalog_->addSchema(schema_);
        form_.reset(dynamic_cast<CSQueryDesignForm*>(app_.getDesignFormFactory()->create(77, &context_)));
        ASSERT_NE(form_, nullptr);
        model_ = form_->queryModel();
        model_->saveCallback = [this](const std::string& path, std::string& error) {
            if (failSave_) {
                error = "disk full";
                return false;
            }
            std::ofstream(path) << text_;
            return true;
        };
        model_->loadCallback = [this](const std::string& path, std::string& error) {
            std::ifstream in(path);
            if (!in) {
                error = "cannot read " + path;
                return false;
            }
            text_.assign(std::istreambuf_iterator<char>(in), {});
            return true;
        };
    }
    void TearDown() override {
        if (form_ != nullptr) form_->close();
        form_.reset();
    }
    std::string folder() { return tmp.file("conn") + "/shop/sales"; }
    std::string message(std::int32_t code) {
        std::string title, text;
        app_.getErrorCenterFactory()->getShared()->getError(code, title, text);
        return text;
    }
    std::vector<std::string> queryNames(CMQueryHolder* holder) {
        std::vector<std::string> names;
        for (CMQuery* query : holder->getQueries()->items()) names.push_back(query->name);
        return names;
    }

    CSAppFactory app_;
    CMContext context_;
    CMServer_PGSQL* server_ = nullptr;
    CMCatalog_PGSQL* catalog_ = nullptr;
    CMSchema_PGSQL* schema_ = nullptr;
    std::unique_ptr<CSQueryDesignForm> form_;
    CMQueryDesignForm* model_ = nullptr;
    std::string text_ = "SELECT 1;\n";
    bool failSave_ = false;
};

TEST_F(QueryDesignFormTest, SavingUnderAHolderWritesItsFolderAndBindsTheListedQuery) {
    ASSERT_EQ(form_->prepareNew(schema_, 377), 0);
    EXPECT_EQ(model_->designMode, CMDesignForm::DesignNew);
    auto* working = dynamic_cast<CMQuery*>(model_->editedObject);
    ASSERT_NE(working, nullptr);
    EXPECT_EQ(working->getParent(), schema_);
    EXPECT_EQ(form_->queryFilePath(schema_, "report"), folder() + "/report.sql");

    std::vector<void*> listed;
    std::unique_ptr<ICSObserver> observer(app_.getNotificationCenterFactory()->getShared()->addObserver(
        CSNotificationName::SchemaObjectListFetched, nullptr,
        [&](std::string, void* subject, void*) { listed.push_back(subject); }));
    EXPECT_EQ(form_->saveWithName("report"), 1);
    std::int32_t state = -1, second = -1;
    ASSERT_EQ(form_->saveToHolder(schema_, "report", &second), 0);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(TempDir::read(folder() + "/report.sql"), "SELECT 1;\n");
    EXPECT_EQ(queryNames(schema_), std::vector<std::string>{"report"});
    EXPECT_EQ(model_->designedObject, schema_->findQuery("report"));
    EXPECT_EQ(model_->designMode, CMDesignForm::DesignExisting);
    EXPECT_EQ(listed, std::vector<void*>{schema_});

    // The name is taken now; PostgreSQL schemas compare names with case, and no file lies at the other spelling.
    EXPECT_FALSE(form_->isNameAvailable("report", schema_));
    EXPECT_TRUE(form_->isNameAvailable("REPORT", schema_));
    // Saving again writes the same file.
    text_ = "SELECT 2;\n";
    ASSERT_EQ(form_->save(false, &state, &second), 0);
    EXPECT_EQ(state, 0);
    EXPECT_EQ(TempDir::read(folder() + "/report.sql"), "SELECT 2;\n");

    // Fetching a saved query loads its file through the load callback.
    text_.clear();
    ASSERT_EQ(form_->fetch(), 0);
    EXPECT_EQ(text_, "SELECT 2;\n");
}

TEST_F(QueryDesignFormTest, NamesThatLeaveTheFolderOrAreTakenAreRefused) {
    ASSERT_EQ(form_->prepareNew(schema_, 377), 0);
    std::filesystem::create_directories(folder());
    std::ofstream(folder() + "/on disk.sql") << "x";
    struct Case {
        std::string name;
        CMBase* holder;
        bool available;
    };
    const std::vector<Case> cases = {
        {"", schema_, true},          {"fresh", schema_, true},    {"fresh", &context_, false},
        {"", &context_, false},       {"on disk", schema_, false}, {"../escape", schema_, false},
        {std::string("a\0b", 3), schema_, false},
    };
    for (const Case& c : cases) EXPECT_EQ(form_->isNameAvailable(c.name, c.holder), c.available) << c.name;

    std::int32_t second = 0;
    const std::int32_t code = form_->saveToHolder(schema_, "../escape", &second);
    EXPECT_NE(code, 0);
    EXPECT_EQ(message(code), CSQueryDesignForm::kInvalidQueryName);
    EXPECT_FALSE(std::filesystem::exists(tmp.file("conn") + "/shop/escape.sql"));
}

TEST_F(QueryDesignFormTest, AFailedSaveChangesNothingAndReportsTheCallbacksText) {
    ASSERT_EQ(form_->prepareNew(schema_, 377), 0);
    dynamic_cast<CMQuery*>(model_->editedObject)->name = "draft";
    failSave_ = true;
    std::int32_t state = -1, second = -1;
    const std::int32_t code = form_->save(false, &state, &second);
    EXPECT_NE(code, 0);
    EXPECT_EQ(state, 2);
    EXPECT_EQ(message(code), "disk full");
    EXPECT_EQ(model_->designedObject, nullptr);
    EXPECT_TRUE(queryNames(schema_).empty());
}

TEST_F(QueryDesignFormTest, OutsideFilesAreSavedAtTheirOwnPath) {
    const std::string path = tmp.file("elsewhere.sql");
    ASSERT_EQ(form_->openExternalFile(path), 0);
    EXPECT_EQ(model_->designMode, CMDesignForm::DesignExisting);
    EXPECT_EQ(form_->saveWithName("anything/at all"), 1);
    std::int32_t state = -1, second = -1;
    ASSERT_EQ(form_->save(false, &state, &second), 0);
    EXPECT_EQ(TempDir::read(path), "SELECT 1;\n");
    auto* saved = dynamic_cast<CMQuery*>(model_->uneditedObject);
    auto* working = dynamic_cast<CMQuery*>(model_->editedObject);
    ASSERT_NE(saved, nullptr);
    ASSERT_NE(working, nullptr);
    EXPECT_TRUE(saved->isExternal && working->isExternal);
    EXPECT_EQ(working->getPath(), path);
    EXPECT_EQ(model_->designedObject, nullptr);
}

TEST_F(QueryDesignFormTest, FetchWithoutALoadCallbackFails) {
    ASSERT_EQ(form_->openExternalFile(tmp.file("missing.sql")), 0);
    std::int32_t code = form_->fetch();
    EXPECT_NE(code, 0);
    EXPECT_EQ(message(code), "cannot read " + tmp.file("missing.sql"));
    model_->loadCallback = {};
    code = form_->fetch();
    EXPECT_EQ(message(code), "Failed to load");
}

TEST_F(QueryDesignFormTest, TheListingMirrorsTheFolder) {
    std::filesystem::create_directories(folder() + "/sub.sql");
    for (const char* name : {"upper.SQL", ".sql", "two.parts.sql", "notes.txt", "noext"})
        std::ofstream(folder() + "/" + name) << "x";
    std::unique_ptr<ICSFileFetcher> fetcher(app_.getFileFetcherFactory()->create(377));
    ASSERT_EQ(fetcher->fetchFiles(schema_), 0);
    std::vector<std::string> names = queryNames(schema_);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"", "two.parts", "upper"}));
    CMQuery* kept = schema_->findQuery("upper");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->size, 1);
    EXPECT_EQ(kept->getPath(), folder() + "/upper.SQL");

    std::filesystem::remove(folder() + "/two.parts.sql");
    ASSERT_EQ(fetcher->fetchFiles(schema_), 0);
    EXPECT_EQ(schema_->findQuery("two.parts"), nullptr);
    EXPECT_EQ(schema_->findQuery("upper"), kept);
}

TEST_F(QueryDesignFormTest, ChangingTheTargetReplacesTheExecutionForm) {
    auto* other = new CMSchema_PGSQL;
    other->name = "other";
    catalog_->addSchema(other);
    model_->setTargetHolder(schema_);
    form_->run();
    ICSExecuteQueryDesignForm* first = form_->executionForm();
    ASSERT_NE(first, nullptr);
    form_->run();
    EXPECT_EQ(form_->executionForm(), first);
    model_->setTargetHolder(other);
    model_->setTargetHolder(schema_);  // back again: the previous target is "other"
    form_->run();
    EXPECT_NE(form_->executionForm(), nullptr);
    EXPECT_EQ(model_->previousTargetHolder, nullptr);
}

}  // namespace
}  // namespace corelline::test
