// Streaming JSON reading: the events a handler hears, the documents it captures, stopping, and failures.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/formats/COJson.h"
#include "engine/formats/ICSJsonReaderEventHandler.h"
#include "engine/formats/ICSJsonService.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "tests/support/ErrorMessages.h"
#include "tests/support/TempDir.h"

namespace {

using corelline::test::messageOf;

// Records every call as a line; captures where `wantCapture` says so and keeps every document it is handed
// (as compact text, with its position).
class RecordingHandler : public ICSJsonReaderEventHandler {
public:
    // Asked at each container start with the depth it will have (1 for the root) and its key.
    std::function<bool(int depth, const std::string& key)> wantCapture = [](int, const std::string&) { return false; };
    std::function<bool(const std::string& name)> captureAtKey = [](const std::string&) { return false; };
    // Answer of the end events: false stops the reading.
    std::function<bool(int depth)> continueAtEnd = [](int) { return true; };

    std::vector<std::string> calls;
    std::vector<std::string> captured;
    std::vector<std::uint64_t> positions;
    std::string stoppedWith = "(not stopped)";

    void onBegin() override { calls.push_back("begin"); }
    void onEnd(std::uint64_t position) override {
        calls.push_back("end");
        endPosition = position;
    }
    bool onStopped(COJson* document, std::uint64_t, bool&) override {
        calls.push_back("stopped");
        stoppedWith = document ? document->toString() : "null";
        return true;
    }
    bool onStartObject(const std::string& key, std::uint64_t& limit, bool& capture) override {
        return start("{", key, limit, capture);
    }
    bool onStartArray(const std::string& key, std::uint64_t& limit, bool& capture) override {
        return start("[", key, limit, capture);
    }
    bool onEndObject(COJson* document, std::uint64_t position, bool& deleteDocument) override {
        return end("}", document, position, deleteDocument);
    }
    bool onEndArray(COJson* document, std::uint64_t position, bool& deleteDocument) override {
        return end("]", document, position, deleteDocument);
    }
    bool onKey(const std::string& name, bool& capture) override {
        EXPECT_FALSE(capture);
        calls.push_back("key " + name);
        capture = captureAtKey(name);
        return true;
    }

    std::uint64_t endPosition = 0;

private:
    bool start(const char* kind, const std::string& key, std::uint64_t& limit, bool& capture) {
        EXPECT_EQ(limit, ~std::uint64_t{0});
        EXPECT_FALSE(capture);
        ++depth;
        calls.push_back(std::string(kind) + key);
        capture = wantCapture(depth, key);
        return true;
    }
    bool end(const char* kind, COJson* document, std::uint64_t position, bool& deleteDocument) {
        EXPECT_TRUE(deleteDocument);
        calls.push_back(kind);
        if (document != nullptr) {
            captured.push_back(document->toString());
            positions.push_back(position);
        }
        return continueAtEnd(depth--);
    }

    int depth = 0;
};

class JsonStreamReaderTest : public corelline::test::TempDirTest {
protected:
    std::unique_ptr<ICSJsonService> service{CSAppFactory::instance()->getJsonServiceFactory()->create()};
};

TEST_F(JsonStreamReaderTest, RecordsOfAHugeArrayOneByOne) {
    std::string text = "[";
    const int records = 40000;
    for (int i = 0; i < records; ++i) {
        if (i > 0) text += ",\n";
        text += "{\"id\":" + std::to_string(i) + ",\"name\":\"record " + std::to_string(i) +
                "\",\"tags\":[\"a\",{\"b\":null}],\"v\":-1.5}";
    }
    text += "]";
    ASSERT_GT(text.size(), 2u * 1024 * 1024);
    const std::string path = tmp.write("big.json", text);

    RecordingHandler handler;
    handler.wantCapture = [](int depth, const std::string&) { return depth == 2; };
    ASSERT_EQ(service->readFileWithHandler(path, &handler), 0u);
    ASSERT_EQ(handler.captured.size(), static_cast<std::size_t>(records));
    EXPECT_EQ(handler.captured.front(), "{\"id\":0,\"name\":\"record 0\",\"tags\":[\"a\",{\"b\":null}],\"v\":-1.5}");
    EXPECT_EQ(handler.captured.back(),
              "{\"id\":39999,\"name\":\"record 39999\",\"tags\":[\"a\",{\"b\":null}],\"v\":-1.5}");
    for (std::size_t i = 1; i < handler.positions.size(); ++i)
        ASSERT_GT(handler.positions[i], handler.positions[i - 1]);
    // The first record ends just past its closing brace.
    EXPECT_EQ(handler.positions.front(), text.find(",\n"));
    EXPECT_EQ(handler.endPosition, text.size());
    EXPECT_EQ(handler.calls.front(), "begin");
    EXPECT_EQ(handler.calls.back(), "end");

    // Stopping part way: the reading ends at the thousandth record, well before the end of the file.
    RecordingHandler stopping;
    stopping.wantCapture = [](int depth, const std::string&) { return depth == 2; };
    int seen = 0;
    stopping.continueAtEnd = [&seen](int depth) { return depth != 2 || ++seen < 1000; };
    ASSERT_EQ(service->readFileWithHandler(path, &stopping), 0u);
    EXPECT_EQ(stopping.captured.size(), 1000u);
    EXPECT_EQ(stopping.stoppedWith, "null");
    EXPECT_LT(stopping.endPosition, text.size() / 10);
    EXPECT_EQ(stopping.captured.back(),
              "{\"id\":999,\"name\":\"record 999\",\"tags\":[\"a\",{\"b\":null}],\"v\":-1.5}");
}

TEST_F(JsonStreamReaderTest, CaptureShapes) {
    struct Case {
        const char* name;
        std::string text;
        std::function<bool(int, const std::string&)> capture;
        std::vector<std::string> documents;
    };
    const std::vector<Case> cases = {
        {"whole file",
         "{\"a\":[1,{\"b\":true}],\"c\":\"x\"}",
         [](int d, const std::string&) { return d == 1; },
         {"{\"a\":[1,{\"b\":true}],\"c\":\"x\"}"}},
        {"member of an uncaptured object",
         "{\"meta\":1,\"rows\":{\"x\":[2,3]}}",
         [](int, const std::string& key) { return key == "rows"; },
         {"{\"rows\":{\"x\":[2,3]}}"}},
        {"nested arrays and empty names",
         "[[1,[2],{\"\":{\"\":[]}}]]",
         [](int d, const std::string&) { return d == 2; },
         {"[1,[2],{\"\":{\"\":[]}}]"}},
        {"numbers keep their kinds",
         "[[-1,4294967295,-4294967296,18446744073709551615,1e2,\"s\\u0000t\"]]",
         [](int d, const std::string&) { return d == 2; },
         {"[-1,4294967295,-4294967296,18446744073709551615,100.0,\"s\"]"}},
        {"only one capture at a time",
         "{\"a\":{\"b\":{}}}",
         [](int, const std::string&) { return true; },
         {"{\"a\":{\"b\":{}}}"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingHandler handler;
        handler.wantCapture = c.capture;
        ASSERT_EQ(service->readFileWithHandler(tmp.write("c.json", c.text), &handler), 0u);
        EXPECT_EQ(handler.captured, c.documents);
    }
}

TEST_F(JsonStreamReaderTest, CaptureStartedAtAMemberName) {
    RecordingHandler handler;
    handler.captureAtKey = [](const std::string& name) { return name == "b"; };
    ASSERT_EQ(service->readFileWithHandler(tmp.write("k.json", "{\"a\":1,\"b\":[2],\"c\":{\"d\":3}}"), &handler), 0u);
    EXPECT_EQ(handler.captured, std::vector<std::string>{"{\"b\":[2],\"c\":{\"d\":3}}"});
    const std::vector<std::string> expected = {"begin", "{",  "key a", "key b", "[b", "]",
                                               "key c", "{c", "key d", "}",     "}",  "end"};
    EXPECT_EQ(handler.calls, expected);
}

TEST_F(JsonStreamReaderTest, HandlerStopsTheReading) {
    const std::string path = tmp.write("s.json", "{\"rows\":[{\"a\":1},{\"a\":2},{\"a\":3}]}");
    RecordingHandler handler;
    handler.wantCapture = [](int d, const std::string&) { return d == 1; };
    handler.continueAtEnd = [](int depth) { return depth != 3; };
    ASSERT_EQ(service->readFileWithHandler(path, &handler), 0u);
    EXPECT_EQ(handler.stoppedWith, "{\"rows\":[{\"a\":1}]}");
    EXPECT_EQ(handler.calls.back(), "end");
    EXPECT_EQ(handler.calls[handler.calls.size() - 2], "stopped");

    // Stopping outside any capture hands null.
    RecordingHandler plain;
    plain.continueAtEnd = [](int depth) { return depth != 3; };
    ASSERT_EQ(service->readFileWithHandler(path, &plain), 0u);
    EXPECT_EQ(plain.stoppedWith, "null");
}

TEST_F(JsonStreamReaderTest, FailuresAndOddFiles) {
    RecordingHandler missing;
    EXPECT_EQ(messageOf(service->readFileWithHandler(tmp.file("none.json"), &missing)), "Cannot open json file.");
    EXPECT_TRUE(missing.calls.empty());

    RecordingHandler marked;
    EXPECT_EQ(messageOf(service->readFileWithHandler(tmp.write("bom.json", "\xEF\xBB\xBF[1]"), &marked)),
              "Not a valid JSON.");
    EXPECT_EQ(marked.calls, (std::vector<std::string>{"begin", "end"}));

    RecordingHandler scalar;
    EXPECT_EQ(service->readFileWithHandler(tmp.write("n.json", " 42 "), &scalar), 0u);
    EXPECT_EQ(scalar.calls, (std::vector<std::string>{"begin", "end"}));

    // A broken file inside a capture: the open capture is dropped, not handed over.
    RecordingHandler broken;
    broken.wantCapture = [](int d, const std::string&) { return d == 1; };
    EXPECT_EQ(messageOf(service->readFileWithHandler(tmp.write("b.json", "[{\"a\":[1,2}]"), &broken)),
              "Not a valid JSON.");
    EXPECT_TRUE(broken.captured.empty());
    EXPECT_EQ(broken.stoppedWith, "(not stopped)");

    // Deep nesting from an untrusted file is refused without running off the stack.
    RecordingHandler deep;
    deep.wantCapture = [](int d, const std::string&) { return d == 1; };
    const std::size_t depth = 200000;
    EXPECT_EQ(messageOf(service->readFileWithHandler(
                  tmp.write("deep.json", std::string(depth, '[') + std::string(depth, ']')), &deep)),
              "Not a valid JSON.");
}

// A handler that keeps its documents: they outlive the reading and are its to delete.
class KeepingHandler : public RecordingHandler {
public:
    std::vector<std::unique_ptr<COJson>> kept;
    bool onEndArray(COJson* document, std::uint64_t position, bool& deleteDocument) override {
        RecordingHandler::onEndArray(document, position, deleteDocument);
        if (document != nullptr) {
            kept.emplace_back(document);
            deleteDocument = false;
        }
        return true;
    }
};

TEST_F(JsonStreamReaderTest, KeptDocumentsBelongToTheHandler) {
    KeepingHandler handler;
    handler.wantCapture = [](int d, const std::string&) { return d == 2; };
    ASSERT_EQ(service->readFileWithHandler(tmp.write("k.json", "[[1],[2,3]]"), &handler), 0u);
    ASSERT_EQ(handler.kept.size(), 2u);
    EXPECT_EQ(handler.kept[1]->toString(), "[2,3]");
    EXPECT_EQ(handler.kept[1]->getElement(1)->getInt(), 3);
}

}  // namespace
