// The engine list templates: indexed access, search, insert and remove edges, and sorting.
#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/runtime/COList.h"

namespace corelline::test {
namespace {

struct Item {
    int key;
    int tag;
};

std::vector<int> tags(const COList<Item*>& list) {
    std::vector<int> out;
    for (Item* item : list) {
        out.push_back(item->tag);
    }
    return out;
}

COCompareResult byKey(Item* a, Item* b) { return a->key < b->key ? 1 : (a->key > b->key ? -1 : 0); }

class ListTest : public ::testing::Test {
protected:
    // Five items; keys repeat so stability shows.
    std::vector<Item> pool{{3, 0}, {1, 1}, {3, 2}, {2, 3}, {1, 4}};
    COList<Item*> list;
    void fill() {
        for (Item& item : pool) {
            list.add(&item);
        }
    }
};

TEST_F(ListTest, AtChecksTheIndex) {
    fill();
    EXPECT_EQ(list.at(4)->tag, 4);
    EXPECT_THROW(list.at(5), std::out_of_range);
    EXPECT_THROW(list.at(UINT64_MAX), std::out_of_range);
    EXPECT_EQ(list.count(), 5u);
}

TEST_F(ListTest, FindReturnsTheFrontmostMatchAndSkipsThePredicateWhenEmpty) {
    int calls = 0;
    auto sameKey = [&calls](Item* item, int key) {
        ++calls;
        return item->key == key;
    };
    EXPECT_EQ(list.find<int>(3, sameKey), nullptr);
    EXPECT_EQ(calls, 0);
    fill();
    EXPECT_EQ(list.find<int>(3, sameKey)->tag, 0);
    EXPECT_EQ(list.find<int>(1, sameKey)->tag, 1);
    EXPECT_EQ(list.find<int>(9, sameKey), nullptr);
    // A finder of the caller's replaces the default one.
    auto last = [](const std::vector<Item*>& items, int key, const std::function<bool(Item*, int)>& pred) -> Item* {
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            if (pred(*it, key)) return *it;
        }
        return nullptr;
    };
    EXPECT_EQ(list.find<int>(1, sameKey, last)->tag, 4);
    EXPECT_THROW(list.find<int>(1, {}), std::bad_function_call);
}

TEST_F(ListTest, InsertPositions) {
    Item a{0, 10}, b{0, 11}, c{0, 12}, d{0, 13};
    list.insert(0, &a);  // into an empty list
    list.insert(0, &b);  // front
    list.insert(2, &c);  // index == count appends
    list.insert(1, &d);  // middle
    EXPECT_EQ(tags(list), (std::vector<int>{11, 13, 10, 12}));
    Item e{0, 14};
    list.insert(99, &e);  // beyond the count: appended, never dropped
    EXPECT_EQ(tags(list), (std::vector<int>{11, 13, 10, 12, 14}));
}

TEST_F(ListTest, RemoveTakesFirstOrAllOccurrencesAndNeverDeletes) {
    Item x{0, 7}, y{0, 8};
    list.add(&x);
    list.add(&y);
    list.add(&x);
    list.remove(&x);
    EXPECT_EQ(tags(list), (std::vector<int>{8, 7}));
    list.add(&x);
    list.remove(&x, true);
    EXPECT_EQ(tags(list), (std::vector<int>{8}));
    Item absent{0, 9};
    list.remove(&absent);
    EXPECT_EQ(tags(list), (std::vector<int>{8}));
    EXPECT_FALSE(list.removeAt(1));
    EXPECT_TRUE(list.removeAt(0));
    EXPECT_EQ(list.count(), 0u);
    EXPECT_EQ(x.tag, 7);  // the elements outlive their removal
}

TEST_F(ListTest, DefaultSortIsStable) {
    fill();
    list.sort(byKey);
    EXPECT_EQ(tags(list), (std::vector<int>{1, 4, 3, 0, 2}));
    // Reverse order with -1 / 1 swapped.
    list.sort([](Item* a, Item* b) { return -byKey(a, b); });
    EXPECT_EQ(tags(list), (std::vector<int>{0, 2, 3, 1, 4}));
}

TEST_F(ListTest, InconsistentComparisonsKeepTheSameElements) {
    std::vector<Item> many;
    for (int i = 0; i < 257; ++i) {
        many.push_back({i % 7, i});
    }
    COList<Item*> big;
    for (Item& item : many) {
        big.add(&item);
    }
    std::mt19937 random(42);
    const std::vector<COList<Item*>::Comparison> comparisons = {
        [](Item*, Item*) { return 1; },  // everything goes first
        [](Item*, Item*) { return -1; },
        [&random](Item*, Item*) { return static_cast<int>(random() % 3) - 1; },  // noise
        [](Item* a, Item* b) { return a->key == b->key ? 1 : byKey(a, b); },     // equal ones both go first
    };
    for (const auto& comparison : comparisons) {
        big.sort(comparison);
        ASSERT_EQ(big.count(), many.size());
        std::vector<int> seen = [&] {
            std::vector<int> t;
            for (Item* item : big) t.push_back(item->tag);
            std::sort(t.begin(), t.end());
            return t;
        }();
        for (int i = 0; i < 257; ++i) {
            ASSERT_EQ(seen[static_cast<std::size_t>(i)], i);
        }
    }
}

TEST_F(ListTest, SortKeepsTheListWhenTheSorterChangesTheCountOrTheComparisonIsMissing) {
    fill();
    const auto before = tags(list);
    list.sort(byKey, [](std::vector<Item*>& items, const COList<Item*>::Comparison&) { items.pop_back(); });
    EXPECT_EQ(tags(list), before);
    list.sort(byKey, [](std::vector<Item*>& items, const COList<Item*>::Comparison&) { items.push_back(nullptr); });
    EXPECT_EQ(tags(list), before);
    EXPECT_THROW(list.sort({}), std::bad_function_call);
    EXPECT_EQ(tags(list), before);

    // A list of its own sorter uses it when sort is given none; one element is never compared.
    int sorterCalls = 0;
    COList<Item*> custom([&sorterCalls](std::vector<Item*>& items, const COList<Item*>::Comparison&) {
        ++sorterCalls;
        std::reverse(items.begin(), items.end());
    });
    custom.add(&pool[0]);
    custom.add(&pool[1]);
    custom.sort(byKey);
    EXPECT_EQ(sorterCalls, 1);
    EXPECT_EQ(custom.at(0)->tag, 1);
    COList<Item*> single;
    single.add(&pool[0]);
    EXPECT_NO_THROW(single.sort({}));
}

}  // namespace
}  // namespace corelline::test
