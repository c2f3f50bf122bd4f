// Values, URLs, attributed text and observed properties.
#include "ui/kit/AttributedString.h"
#include "ui/kit/Observable.h"
#include "ui/kit/Value.h"

#include <gtest/gtest.h>

namespace kit {
namespace {

TEST(Value, ConvertsLikePropertyListsAndObtainsNestedContainersOnce) {
    EXPECT_EQ(Value(42).toString(), "42");
    EXPECT_EQ(Value("17").toInteger(), 17);
    EXPECT_TRUE(Value("YES").toBool());
    EXPECT_DOUBLE_EQ(Value(2).toReal(), 2.0);
    EXPECT_TRUE(Value().isNull());
    EXPECT_TRUE(Value()["missing"].isNull());

    Value d;
    Value& list = d.obtainArrayForKey("columns");
    list.array().push_back(Value("id"));
    Value& again = d.obtainArrayForKey("columns");
    EXPECT_EQ(&list, &again);
    EXPECT_EQ(d.dictionary().size(), 1u);
    EXPECT_EQ(d["columns"].array().size(), 1u);

    Value& nested = d.obtainDictionaryForKey("widths");
    nested.set("id", 80);
    EXPECT_EQ(&d.obtainDictionaryForKey("widths"), &nested);
    EXPECT_EQ(d["widths"]["id"].toInteger(), 80);
    // A key holding something else answers what it holds.
    d.set("name", "x");
    EXPECT_TRUE(d.obtainArrayForKey("name").isString());
}

TEST(URL, FileURLsRoundTripTheirPaths) {
    auto url = URL::fileURLWithPath("/tmp/a b/ü.sql");
    EXPECT_EQ(url.absoluteString(), "file:///tmp/a%20b/%C3%BC.sql");
    EXPECT_TRUE(url.isFileURL());
    EXPECT_EQ(url.path(), "/tmp/a b/ü.sql");
    EXPECT_EQ(URL("https://example.invalid/x").path(), "");
}

TEST(AttributedString, DarkThemeFittingTextCarriesTheDynamicTextColourOverAllOfIt) {
    auto s = AttributedString::darkThemeFittingStringWithString("hello");
    EXPECT_EQ(s.string(), "hello");
    ASSERT_EQ(s.runs().size(), 1u);
    EXPECT_EQ(s.runs()[0].length, 5u);
    EXPECT_EQ(s.attributesAt(4).foregroundColor, Color::textColor());
    EXPECT_EQ(s.attributesAt(4).foregroundColor->resolved(Appearance::darkAqua()), Appearance::darkAqua().text);
    EXPECT_EQ(s.attributesAt(5).foregroundColor, std::nullopt);
}

class Model : public Object {
public:
    Observable<std::string> title{"untitled"};
    Observable<int> count;

protected:
    void setUp() override {
        Object::setUp();
        exposeKey("title", title);
        exposeKey("count", count);
    }
};

TEST(Observable, EverySetNotifiesWithTheOptionsAskedForAndByName) {
    auto model = make<Model>();
    auto owner = std::make_shared<int>(0);
    std::vector<std::pair<std::string, std::string>> seen;
    ASSERT_TRUE(model->observe(owner, "title", ObserveOld | ObserveNew | ObserveInitial, [&](const KeyValueChange& c) {
        seen.emplace_back(c.oldValue.toString(), c.newValue.toString());
    }));
    std::vector<bool> newOnly;
    model->observe(owner, "count", ObserveNew, [&](const KeyValueChange& c) { newOnly.push_back(c.oldValue.isNull()); });

    model->title.set("orders");
    model->title.set("orders");  // equal value: still a notice
    EXPECT_TRUE(model->setValueForKey(Value("items"), "title"));
    EXPECT_EQ(model->valueForKey("title").toString(), "items");
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, std::string>>{
                        {"", "untitled"}, {"untitled", "orders"}, {"orders", "orders"}, {"orders", "items"}}));

    model->setValueForKey(Value("7"), "count");
    EXPECT_EQ(model->count(), 7);
    EXPECT_EQ(newOnly, std::vector<bool>{true});

    EXPECT_FALSE(model->setValueForKey(Value(1), "missing"));
    EXPECT_TRUE(model->valueForKey("missing").isNull());
    EXPECT_FALSE(model->observe(owner, "missing", ObserveNew, [](const KeyValueChange&) {}));

    model->removeObserver(owner.get(), "title");
    model->title.set("gone");
    EXPECT_EQ(seen.size(), 4u);
    owner.reset();  // a dead owner's observation ends by itself
    model->count.set(8);
    EXPECT_EQ(newOnly.size(), 1u);
}

}  // namespace
}  // namespace kit
