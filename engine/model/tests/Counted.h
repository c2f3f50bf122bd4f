// Test support for the model tests: objects that count how many of them are alive, so a test can check that
// a tree deletes every child exactly once (the sanitizers catch the second delete, the counter a missing one).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/model/CMHolder.h"

namespace corelline::test {

struct LiveObjects {
    static inline int count = 0;
};

// Fixture for tests that count the objects they make: every counted object must be gone at the end.
class LiveObjectTest : public ::testing::Test {
protected:
    void SetUp() override { LiveObjects::count = 0; }
    void TearDown() override { EXPECT_EQ(LiveObjects::count, 0); }
};

// Mixed into a test class: counts the object while it lives.
struct Counted {
    Counted() { ++LiveObjects::count; }
    Counted(const Counted&) { ++LiveObjects::count; }
    ~Counted() { --LiveObjects::count; }
};

class CountedObject : public CMBase, private Counted {
public:
    explicit CountedObject(std::string objectName = {}, std::int32_t code = 900) : CMBase(code) {
        name = std::move(objectName);
    }
};

// A holder of a given database kind; deletes the child holders of its own class like a concrete holder does.
class CountedHolder : public CMHolder, private Counted {
public:
    explicit CountedHolder(std::string holderName = {}, std::int32_t kind = 0, std::int32_t code = 901)
        : CMHolder(code), kind_(kind) {
        name = std::move(holderName);
    }
    ~CountedHolder() override { deleteChildHoldersOfType<CountedHolder>(); }
    std::int32_t getServerType() const override { return kind_; }
    // Its child holders answer the code 901.
    COObjectListView* getObjectList(std::int32_t objectType) const override {
        return objectType == 901 ? &holderList() : nullptr;
    }

private:
    std::int32_t kind_;
};

}  // namespace corelline::test
