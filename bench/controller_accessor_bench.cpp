// The windows' way of reading a model value: one accessor created for read, one typed read and one release per
// value, through the controller, over the 10,000 fields of one table, against reading the same fields' names
// directly from the model.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bridge/CCDivurur.h"
#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMTableField_PGSQL.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/runtime/CSAppFactory.h"

namespace {

constexpr int kFields = 10000;

struct Fixture {
    Fixture() {
        ICSPropertyAccessor* accessor = controller.propertyAccessorCreateForWrite(&table);
        for (int i = 0; i < kFields; ++i) {
            auto* field = new CMTableField_PGSQL;
            field->name = "field_" + std::to_string(i);
            CCDivurur::propertyAccessorInsertCMObject(accessor, CMTable_PGSQL::PropFields, field, -1);
            fields[i] = field;
        }
        CCDivurur::propertyAccessorRelease(accessor);
    }

    CMContext context;
    CCDivurur controller{CSAppFactory::instance(), &context};
    CMTable_PGSQL table;
    CMTableField_PGSQL* fields[kFields] = {};
};

Fixture& fixture() {
    static Fixture* shared = new Fixture;  // kept for the run
    return *shared;
}

void fieldsOurs(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        for (CMTableField_PGSQL* field : f.fields) {
            ICSPropertyAccessor* accessor = f.controller.propertyAccessorCreateForRead(field);
            benchmark::DoNotOptimize(
                CCDivurur::propertyAccessorObtainString(accessor, CMTableField_PGSQL::PropName, -1));
            CCDivurur::propertyAccessorRelease(accessor);
        }
    }
    state.SetItemsProcessed(state.iterations() * kFields);
}

void fieldsReference(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        for (CMTableField_PGSQL* field : f.fields) {
            std::string name = field->name;
            benchmark::DoNotOptimize(name);
        }
    }
    state.SetItemsProcessed(state.iterations() * kFields);
}

}  // namespace

BENCHMARK(fieldsOurs)->Name("fields/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(fieldsReference)->Name("fields/reference")->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
