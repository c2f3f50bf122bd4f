// JSON service and centre: reading and parsing, saving in place and safely through a temporary file (also when
// the disk refuses the write), and files shared by path between threads.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/formats/COJson.h"
#include "engine/formats/ICSJsonService.h"
#include "engine/runtime/COBuffer.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/formats/ICSJsonReaderEventHandler.h"
#include "tests/support/ErrorMessages.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using corelline::test::TempDir;

namespace {

using corelline::test::FileSizeLimit;
using corelline::test::messageOf;

class JsonServiceTest : public corelline::test::TempDirTest {
protected:
    std::unique_ptr<ICSJsonService> service{CSAppFactory::instance()->getJsonServiceFactory()->create()};

    // Reads a file and returns its compact text, or the failure's message.
    std::string readBack(const std::string& path, bool safely = false) {
        COJson* document = nullptr;
        const std::uint32_t result =
            safely ? service->readFileSafely(path, &document) : service->readFile(path, &document);
        std::unique_ptr<COJson> owned(document);
        EXPECT_NE(document, nullptr);
        if (result != 0) return messageOf(result);
        return owned->toString();
    }
};

TEST_F(JsonServiceTest, ParsingHandsOutADocumentEvenWhenInvalid) {
    COJson* document = nullptr;
    EXPECT_EQ(messageOf(service->parseText(std::string(), &document)), "Not a valid JSON.");
    ASSERT_NE(document, nullptr);
    EXPECT_TRUE(document->isNull());
    delete document;

    const std::string marked = "\xEF\xBB\xBF{\"a\":[1]}";
    EXPECT_EQ(service->parseData(marked.data(), marked.size(), true, &document), 0u);
    EXPECT_EQ(document->toString(), "{\"a\":[1]}");
    delete document;
    COBuffer buffer(marked.data(), marked.size());
    EXPECT_EQ(service->parseBuffer(&buffer, &document), 0u);
    delete document;
    EXPECT_EQ(service->parseText("[true]", &document), 0u);
    delete document;
    // The same marked bytes in a file are not valid: a file's mark is not skipped.
    EXPECT_EQ(readBack(tmp.write("bom.json", marked)), "Not a valid JSON.");
}

TEST_F(JsonServiceTest, ReadingFilesAndTheirFailures) {
    EXPECT_EQ(readBack(tmp.file("missing.json")), "Cannot open json file.");
    EXPECT_EQ(readBack(tmp.write("bad.json", "{\"a\":}")), "Not a valid JSON.");
    const std::size_t depth = 200000;
    EXPECT_EQ(readBack(tmp.write("deep.json", std::string(depth, '[') + std::string(depth, ']'))), "Not a valid JSON.");
    EXPECT_EQ(readBack(tmp.write("ok.json", " {\"a\" : [1, 2.5, \"x\"]}\n")), "{\"a\":[1,2.5,\"x\"]}");
}

TEST_F(JsonServiceTest, SafeReadTakesOnlyALeftoverThisUserWroteWhole) {
    const std::string path = tmp.file("f.json");
    // The old fixed temporary name is nobody's copy any more, and a link is never followed.
    tmp.write("f.json.tmp", "[\"planted\"]");
    fs::create_symlink(tmp.write("elsewhere.json", "[\"linked\"]"), tmp.file(".f.json.tmp-AAAAAA"));
    // Others could have written this one; this one is cut short.
    fs::permissions(tmp.write(".f.json.tmp-BBBBBB", "[\"shared\"]"), fs::perms::others_write, fs::perm_options::add);
    tmp.write(".f.json.tmp-CCCCCC", "[\"cut");
    EXPECT_EQ(readBack(path, true), "Cannot open json file.");

    const std::string whole = tmp.write(".f.json.tmp-DDDDDD", "[\"tmp\"]");
    fs::permissions(whole, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(readBack(path, true), "[\"tmp\"]");
    tmp.write("f.json", "[\"file\"]");
    EXPECT_EQ(readBack(path, true), "[\"file\"]");
}

TEST_F(JsonServiceTest, FileReadersRefuseBytesAfterANul) {
    const std::string text = std::string("{\"a\":1}\0junk", 13);
    const std::string path = tmp.write("nul.json", text);
    EXPECT_EQ(readBack(path), "Not a valid JSON.");
    COJson* document = nullptr;
    EXPECT_EQ(messageOf(service->parseData(text.data(), text.size(), false, &document)), "Not a valid JSON.");
    delete document;

    struct Handler : ICSJsonReaderEventHandler {
        void onBegin() override {}
        void onEnd(std::uint64_t) override {}
        bool onStopped(COJson*, std::uint64_t, bool&) override { return true; }
        bool onStartObject(const std::string&, std::uint64_t&, bool&) override { return true; }
        bool onEndObject(COJson*, std::uint64_t, bool&) override { return true; }
        bool onStartArray(const std::string&, std::uint64_t&, bool&) override { return true; }
        bool onEndArray(COJson*, std::uint64_t, bool&) override { return true; }
        bool onKey(const std::string&, bool&) override { return true; }
    } handler;
    EXPECT_EQ(messageOf(service->readFileWithHandler(path, &handler)), "Not a valid JSON.");
    EXPECT_EQ(service->readFileWithHandler(tmp.write("fine.json", "{\"a\":1} \n"), &handler), 0u);
}

TEST_F(JsonServiceTest, SavingInPlaceCompactAndIndented) {
    COJson document("{\"a\":[1,2],\"b\":{}}");
    const std::string path = tmp.write("s.json", "old");
    EXPECT_EQ(messageOf(service->saveFile(&document, path, false)), "JSON File already exist.");
    EXPECT_EQ(TempDir::read(path), "old");
    ASSERT_EQ(service->saveFile(&document, path, true), 0u);
    EXPECT_EQ(TempDir::read(path), "{\"a\":[1,2],\"b\":{}}");
    EXPECT_EQ(readBack(path), document.toString());
    const std::string pretty = tmp.file("p.json");
    ASSERT_EQ(service->savePrettyFile(&document, pretty, false), 0u);
    EXPECT_EQ(TempDir::read(pretty), "{\n  \"a\": [\n    1,\n    2\n  ],\n  \"b\": {}\n}");
    EXPECT_EQ(messageOf(service->saveFile(&document, tmp.file("no/such/dir.json"), true)), "Cannot open JSON file.");

    COJson scalar("\"only\"");
    ASSERT_EQ(service->saveFile(&scalar, path, true), 0u);
    EXPECT_EQ(TempDir::read(path), "\"only\"");
}

// The names in a folder other than the ones given.
std::vector<std::string> otherEntries(const fs::path& folder, std::initializer_list<std::string> known) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (std::find(known.begin(), known.end(), name) == known.end()) names.push_back(name);
    }
    return names;
}

TEST_F(JsonServiceTest, SafeSaveReplacesTheFileInOneStepKeepingItsMode) {
    COJson document("{\"v\":2}");
    const std::string path = tmp.write("safe.json", "{\"v\":1}");
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    // A link planted under the old temporary name must not redirect the save.
    const std::string victim = tmp.write("victim", "untouched");
    fs::create_symlink(victim, path + ".tmp");
    ASSERT_EQ(service->saveFileSafely(&document, path, false), 0u);
    EXPECT_EQ(TempDir::read(path), "{\"v\":2}");
    EXPECT_EQ(TempDir::read(victim), "untouched");
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(fs::is_symlink(path + ".tmp"));
    EXPECT_EQ(otherEntries(tmp.path(), {"safe.json", "victim", "safe.json.tmp"}), std::vector<std::string>{});

    // A new file gets the mode a plain create would.
    const std::string fresh = tmp.file("fresh.json");
    ASSERT_EQ(service->saveFileSafely(&document, fresh, false), 0u);
    const mode_t mask = ::umask(022);
    ::umask(mask);
    EXPECT_EQ(static_cast<mode_t>(fs::status(fresh).permissions() & fs::perms::all), 0666 & ~mask);
    EXPECT_EQ(messageOf(service->saveFileSafely(&document, tmp.file("no/such/dir.json"), true)),
              "Cannot write JSON file.");
}

TEST_F(JsonServiceTest, RacingSafeSavesAlwaysLeaveAWholeDocument) {
    const std::string path = tmp.file("race.json");
    std::atomic<bool> broken{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            std::unique_ptr<ICSJsonService> own(CSAppFactory::instance()->getJsonServiceFactory()->create());
            COJson document("[]");
            for (int i = 0; i < 200 + 50 * t; ++i) document.appendNew()->setInt(t);
            for (int round = 0; round < 100; ++round) {
                if (own->saveFileSafely(&document, path, true) != 0) broken = true;
                COJson* back = nullptr;
                if (own->readFile(path, &back) != 0) broken = true;
                delete back;
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_FALSE(broken);
    EXPECT_EQ(readBack(path).front(), '[');
    EXPECT_EQ(otherEntries(tmp.path(), {"race.json"}), std::vector<std::string>{});
}

TEST_F(JsonServiceTest, FailedWriteNeverReplacesTheGoodFile) {
    const std::string path = tmp.write("good.json", "{\"keep\":true}");
    COJson big("[]");
    for (int i = 0; i < 2000; ++i) big.appendNew()->setString(std::string(64, 'x'));
    {
        // Every write past 4 KiB fails, as on a full disk.
        FileSizeLimit limit(4096);
        EXPECT_EQ(messageOf(service->saveFileSafely(&big, path, true)), "Cannot write JSON file.");
    }
    EXPECT_EQ(TempDir::read(path), "{\"keep\":true}");
    EXPECT_EQ(otherEntries(tmp.path(), {"good.json"}), std::vector<std::string>{});
    EXPECT_EQ(readBack(path, true), "{\"keep\":true}");

    // In place, the failure is still reported rather than taken for success.
    if (fs::exists("/dev/full")) {
        COJson small("[1]");
        EXPECT_EQ(messageOf(service->saveFile(&small, "/dev/full", true)), "Cannot write JSON file.");
    }
}

TEST_F(JsonServiceTest, DocumentWithoutJsonFormIsNotSavedAsSuccess) {
    COJson document("[1]");
    document.appendNew()->setDouble(std::nan(""));
    const std::string path = tmp.write("nan.json", "[0]");
    EXPECT_EQ(messageOf(service->saveFileSafely(&document, path, true)), "Fail to write a valid JSON.");
    EXPECT_EQ(TempDir::read(path), "[0]");
    EXPECT_EQ(otherEntries(tmp.path(), {"nan.json"}), std::vector<std::string>{});
}

class JsonCenterTest : public corelline::test::TempDirTest {
protected:
    ICSJsonCenter* center = CSAppFactory::instance()->getJsonCenterFactory()->getShared();
};

TEST_F(JsonCenterTest, SharedCentreReadsAndSavesThroughTheSafeSave) {
    EXPECT_EQ(center, CSAppFactory::instance()->getJsonCenterFactory()->getShared());
    const std::string path = tmp.write("c.json", "{\"n\":1}");
    COJson* document = nullptr;
    ASSERT_EQ(center->readForUpdate(path, &document), 0u);
    std::unique_ptr<COJson> owned(document);
    owned->getMember("n")->setInt(2);
    ASSERT_EQ(center->save(owned.get(), path, true), 0u);
    center->release(path);
    EXPECT_EQ(TempDir::read(path), "{\"n\":2}");
    EXPECT_EQ(otherEntries(tmp.path(), {"c.json"}), std::vector<std::string>{});
    // Releasing a path never taken does nothing.
    center->release(tmp.file("never.json"));

    // Several readers share a path.
    COJson* first = nullptr;
    COJson* second = nullptr;
    ASSERT_EQ(center->readLocked(path, &first), 0u);
    std::thread other([&] {
        EXPECT_EQ(center->readLocked(path, &second), 0u);
        center->release(path);
    });
    other.join();
    center->release(path);
    EXPECT_EQ(first->toString(), second->toString());
    delete first;
    delete second;
}

TEST_F(JsonCenterTest, ReaderWaitsForTheUpdatingHolder) {
    const std::string path = tmp.write("w.json", "[1]");
    COJson* document = nullptr;
    ASSERT_EQ(center->readForUpdate(path, &document), 0u);
    delete document;

    std::atomic<bool> started{false};
    std::atomic<bool> done{false};
    std::thread reader([&] {
        started = true;
        COJson* read = nullptr;
        EXPECT_EQ(center->readLocked(path, &read), 0u);
        done = true;
        EXPECT_EQ(read->toString(), "[2]");
        delete read;
        center->release(path);
    });
    while (!started) std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(done.load());
    COJson updated("[2]");
    ASSERT_EQ(center->save(&updated, path, true), 0u);
    center->release(path);
    reader.join();
    EXPECT_TRUE(done.load());
}

TEST_F(JsonCenterTest, FirstUsesOfManyPathsFromManyThreads) {
    for (int i = 0; i < 97; ++i) tmp.write("p" + std::to_string(i) + ".json", "[" + std::to_string(i) + "]");
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i) {
                const std::string path = tmp.file("p" + std::to_string((t * 50 + i) % 97) + ".json");
                COJson* document = nullptr;
                EXPECT_EQ(center->readLocked(path, &document), 0u);
                center->release(path);
                delete document;
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
}

}  // namespace
