// XML service: parsing, reading and saving documents (also when the disk refuses the write), and streaming
// reads with their events, chunking, stopping, encodings and refusal of outside entities.
#include <gtest/gtest.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/formats/COXml.h"
#include "engine/formats/ICSXmlService.h"
#include "engine/runtime/COBuffer.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "tests/support/ErrorMessages.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using corelline::test::TempDir;

namespace {

using corelline::test::messageOf;

class XmlServiceTest : public corelline::test::TempDirTest {
protected:
    std::unique_ptr<ICSXmlService> service{CSAppFactory::instance()->getXmlServiceFactory()->create()};
};

TEST_F(XmlServiceTest, ParsingAndReading) {
    COXml* document = nullptr;
    EXPECT_EQ(messageOf(service->parseText(std::string(), &document)), "Not a valid XML.");
    ASSERT_NE(document, nullptr);
    delete document;
    EXPECT_EQ(service->parseText("<a/>", &document), 0u);
    delete document;
    COBuffer buffer("<r><x/></r>", 11);
    EXPECT_EQ(service->parseBuffer(&buffer, &document), 0u);
    EXPECT_EQ(document->toString(), "<r><x/></r>");
    delete document;

    COXml* untouched = reinterpret_cast<COXml*>(0x1);
    EXPECT_EQ(messageOf(service->readFile(tmp.file("missing.xml"), &untouched)), "Cannot open XML file.");
    EXPECT_EQ(untouched, reinterpret_cast<COXml*>(0x1));

    EXPECT_EQ(service->readFile(tmp.write("bom.xml", "\xEF\xBB\xBF<r a='1'/>"), &document), 0u);
    EXPECT_EQ(document->toString(), "<r a=\"1\"/>");
    delete document;
    EXPECT_EQ(messageOf(service->readFile(tmp.write("bad.xml", "<a></b>"), &document)), "Not a valid XML.");
    delete document;
}

TEST_F(XmlServiceTest, SavedBytesAreExactlyTheDocumentText) {
    COXml document;
    ICOXmlNode* declaration = document.appendNewNode();
    declaration->setType(5);
    ICOXmlAttribute* version = declaration->appendNewAttribute();
    version->setName("version");
    version->setValue("1.0");
    ICOXmlNode* root = document.appendNewNode();
    root->setName("Connections");
    ICOXmlAttribute* tabbed = root->appendNewAttribute();
    tabbed->setName("t");
    tabbed->setValue("a\tb");
    ICOXmlNode* child = root->appendNewNode();
    child->setName("Connection");
    child->appendNewNode()->setType(2);
    child->firstNode()->setValue("x<y");

    const std::string path = tmp.write("c.xml", "old");
    EXPECT_EQ(messageOf(service->saveFile(&document, path, false)), "XML File already exist.");
    EXPECT_EQ(TempDir::read(path), "old");
    ASSERT_EQ(service->saveFile(&document, path, true), 0u);
    EXPECT_EQ(TempDir::read(path),
              "<?xml version=\"1.0\"?><Connections t=\"a&#9;b\"><Connection>x&lt;y</Connection></Connections>");
    ASSERT_EQ(service->savePrettyFile(&document, path, true), 0u);
    EXPECT_EQ(TempDir::read(path),
              "<?xml version=\"1.0\"?>\n<Connections t=\"a&#9;b\">\n\t<Connection>x&lt;y</Connection>\n"
              "</Connections>\n\n");
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    EXPECT_NE(service->saveFile(&document, tmp.file("no/dir/c.xml"), true), 0u);
}

TEST_F(XmlServiceTest, SaveNeverFollowsAPlantedLinkAndKeepsTheMode) {
    const std::string path = tmp.write("good.xml", "<keep/>");
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    const std::string victim = tmp.write("victim", "untouched");
    fs::create_symlink(victim, path + ".tmp");
    COXml document("<new/>");
    {
        // Every write fails, as on a full disk: the good file stays.
        corelline::test::FileSizeLimit limit(2);
        EXPECT_EQ(messageOf(service->saveFile(&document, path, true)), "Logical error on i/o operation.");
    }
    EXPECT_EQ(TempDir::read(path), "<keep/>");
    ASSERT_EQ(service->saveFile(&document, path, true), 0u);
    EXPECT_EQ(TempDir::read(path), "<new/>");
    EXPECT_EQ(TempDir::read(victim), "untouched");
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(tmp.path())) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"good.xml", "good.xml.tmp", "victim"}));
}

// Records the events of a streaming read as lines.
class RecordingXmlHandler : public ICSXmlReaderEventHandler {
public:
    explicit RecordingXmlHandler(std::uint64_t chunkSize = 8192) { info.chunkSize = chunkSize; }

    STImportXMLReaderEventHandlerInfo info;
    std::vector<std::string> events;
    std::vector<std::string> errors;
    bool stopAtFirstElement = false;

    STXMLReaderEventHandlerInfo* getInfo() override { return &info; }
    void onStartDocument() override { events.push_back("startDocument"); }
    void onEndDocument() override { events.push_back("endDocument"); }
    void onStopped() override { events.push_back("stopped"); }
    void onStartElement(const std::string& name, XMLAttributeList* attributes) override {
        std::string line = "start " + name;
        for (const auto& [key, value] : *attributes) line += " " + key + "=" + value;
        events.push_back(line);
        if (stopAtFirstElement) info.stop = true;
    }
    void onEndElement(const std::string& name) override { events.push_back("end " + name); }
    void onText(const std::string& text) override { events.push_back("text [" + text + "]"); }
    void onData(COBuffer* content) override { events.push_back("data [" + content->toString() + "]"); }
    void onError(const std::string& message) override {
        events.push_back("error");
        errors.push_back(message);
    }
};

const char* const kSample = "<r><a x='1'>v</a><b><![CDATA[d]]></b><c>  </c><d><e/>t</d></r>";
const std::vector<std::string> kSampleEvents = {
    "startDocument", "start r", "start a x=1", "text [v]", "end a",   "start b", "data [d]", "end b", "start c",
    "text []",       "end c",   "start d",     "start e",  "text []", "end e",   "end d",    "end r", "endDocument"};

TEST_F(XmlServiceTest, StreamingEventsWithAnyChunkSize) {
    const std::string path = tmp.write("s.xml", kSample);
    for (std::uint64_t chunk : {8192u, 7u, 1u}) {
        SCOPED_TRACE(chunk);
        RecordingXmlHandler handler(chunk);
        ASSERT_EQ(service->readFileWithHandler(path, &handler, 0), 0u);
        EXPECT_EQ(handler.events, kSampleEvents);
        EXPECT_EQ(handler.info.bytesRead % chunk, 0u);
        EXPECT_GE(handler.info.bytesRead, std::string(kSample).size());
    }
}

TEST_F(XmlServiceTest, StreamingTextAcrossChunksAndNamespaces) {
    std::string longText;
    for (int i = 0; i < 5000; ++i) longText += "word" + std::to_string(i) + " &amp; ";
    const std::string path =
        tmp.write("t.xml", "<?xml version='1.0'?><!-- note --><p:a xmlns:p='u' p:k='v'><b>" + longText + "</b></p:a>");
    RecordingXmlHandler handler(1);
    ASSERT_EQ(service->readFileWithHandler(path, &handler, 0), 0u);
    std::string expectedText;
    for (int i = 0; i < 5000; ++i) expectedText += "word" + std::to_string(i) + " & ";
    const std::vector<std::string> expected = {
        "startDocument", "start a k=v", "start b", "text [" + expectedText + "]", "end b", "end a", "endDocument"};
    EXPECT_EQ(handler.events, expected);
}

TEST_F(XmlServiceTest, StreamingStopsAfterTheCurrentChunk) {
    const std::string path = tmp.write("s.xml", kSample);
    RecordingXmlHandler handler(4);
    handler.stopAtFirstElement = true;
    ASSERT_EQ(service->readFileWithHandler(path, &handler, 0), 0u);
    // "<r><" is the first chunk: the element r starts when the parser sees what follows it, in the second.
    ASSERT_GE(handler.events.size(), 3u);
    EXPECT_EQ(handler.events[0], "startDocument");
    EXPECT_EQ(handler.events[1], "start r");
    const auto stopped = std::find(handler.events.begin(), handler.events.end(), "stopped");
    ASSERT_NE(stopped, handler.events.end());
    EXPECT_EQ(handler.info.bytesRead % 4, 0u);
    EXPECT_LT(handler.info.bytesRead, std::string(kSample).size());
    // The cut-short document is reported by the end-of-input signal, which does not fail the read.
    EXPECT_FALSE(handler.errors.empty());
    EXPECT_EQ(handler.events.back(), "endDocument");
}

TEST_F(XmlServiceTest, StreamingFailures) {
    RecordingXmlHandler missing;
    EXPECT_NE(service->readFileWithHandler(tmp.file("none.xml"), &missing, 0), 0u);
    EXPECT_TRUE(missing.events.empty());

    RecordingXmlHandler mismatched;
    EXPECT_EQ(messageOf(service->readFileWithHandler(tmp.write("m.xml", "<a><b></a>"), &mismatched, 0)),
              "Not a valid XML.");
    ASSERT_FALSE(mismatched.errors.empty());
    EXPECT_NE(mismatched.errors.front().find("mismatch"), std::string::npos) << mismatched.errors.front();

    RecordingXmlHandler empty;
    EXPECT_EQ(service->readFileWithHandler(tmp.write("e.xml", ""), &empty, 0), 0u);
    EXPECT_EQ(empty.info.bytesRead, 0u);
    EXPECT_FALSE(empty.errors.empty());
}

TEST_F(XmlServiceTest, StreamingReadWithAnInternalSubsetLeavesNothingBehind) {
    const std::string path =
        tmp.write("dtd.xml", "<!DOCTYPE r [<!ELEMENT r ANY><!ATTLIST r a CDATA 'x'><!ENTITY e 'v'>]><r>t</r>");
    RecordingXmlHandler handler;
    EXPECT_EQ(service->readFileWithHandler(path, &handler, 0), 0u);
    EXPECT_EQ(handler.events.front(), "startDocument");
#if defined(__SANITIZE_ADDRESS__)
    // Whatever the read allocated and did not free is found here, not only when the program ends.
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
#endif
}

TEST_F(XmlServiceTest, StreamingEncodingFromTheCodePage) {
    const std::string path = tmp.write("w.xml", "<a>caf\xE9</a>");
    RecordingXmlHandler latin;
    ASSERT_EQ(service->readFileWithHandler(path, &latin, 1252), 0u);
    EXPECT_EQ(latin.events[2], "text [caf\xC3\xA9]");
    // Without a code page the parser takes the bytes as UTF-8 and refuses them.
    RecordingXmlHandler detected;
    EXPECT_EQ(messageOf(service->readFileWithHandler(path, &detected, 0)), "Not a valid XML.");
}

TEST_F(XmlServiceTest, StreamingLoadsNoOutsideEntity) {
    const std::string secret = tmp.write("secret.txt", "TOP-SECRET");
    const std::string dtd = tmp.write("outside.dtd", "<!ENTITY leak SYSTEM 'file://" + secret + "'>");
    const std::string path =
        tmp.write("x.xml", "<!DOCTYPE r SYSTEM 'file://" + dtd + "' [<!ENTITY ext SYSTEM 'file://" + secret +
                               "'>]><r><a>&ext;</a><b>&leak;</b></r>");
    RecordingXmlHandler handler;
    service->readFileWithHandler(path, &handler, 0);
    // The document itself is read; only the outside entities stay unresolved.
    EXPECT_NE(std::find(handler.events.begin(), handler.events.end(), "end b"), handler.events.end());
    for (const std::string& event : handler.events) EXPECT_EQ(event.find("TOP-SECRET"), std::string::npos) << event;
}

// A handler without the import's record is read in 8192-byte chunks; one without any record hears nothing.
class PlainXmlHandler : public RecordingXmlHandler {
public:
    STXMLReaderEventHandlerInfo plainInfo;
    bool noInfo = false;
    STXMLReaderEventHandlerInfo* getInfo() override { return noInfo ? nullptr : &plainInfo; }
};

TEST_F(XmlServiceTest, HandlersWithOtherRecords) {
    const std::string path = tmp.write("s.xml", kSample);
    PlainXmlHandler plain;
    ASSERT_EQ(service->readFileWithHandler(path, &plain, 0), 0u);
    EXPECT_EQ(plain.events, kSampleEvents);
    EXPECT_EQ(plain.info.bytesRead, 0u);
    PlainXmlHandler none;
    none.noInfo = true;
    ASSERT_EQ(service->readFileWithHandler(path, &none, 0), 0u);
    EXPECT_TRUE(none.events.empty());
}

TEST_F(XmlServiceTest, ConcurrentStreamingReads) {
    std::string text = "<rows>";
    for (int i = 0; i < 2000; ++i) text += "<row id='" + std::to_string(i) + "'>v" + std::to_string(i) + "</row>";
    text += "</rows>";
    const std::string path = tmp.write("rows.xml", text);
    std::vector<std::unique_ptr<RecordingXmlHandler>> handlers;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) handlers.push_back(std::make_unique<RecordingXmlHandler>(64 * (t + 1)));
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            std::unique_ptr<ICSXmlService> own(CSAppFactory::instance()->getXmlServiceFactory()->create());
            EXPECT_EQ(own->readFileWithHandler(path, handlers[t].get(), 0), 0u);
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (const auto& handler : handlers) {
        ASSERT_EQ(handler->events.size(), 2u + 2u + 3u * 2000u);
        EXPECT_EQ(handler->events[2 + 3 * 1999], "start row id=1999");
    }
}

}  // namespace
