// Filling columns as a fetcher does: for each of 10,000 columns a new model object, its accessor from the factory,
// a write lock, twenty setters, the end of the lock and the accessor's delete; against the same twenty fields
// written directly on the model.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/model/CMTableField_PGSQL.h"
#include "engine/runtime/CSAppFactory.h"

namespace {

constexpr int kColumns = 10000;

using Field = CMTableField_PGSQL;

// The texts a fetcher reads from a catalog row, made once so that neither side measures their formatting.
struct Row {
    std::string name;
    std::string typeName;
    std::string collation;
    std::string defaultValue;
    std::string comment;
};

const std::vector<Row>& rows() {
    static const std::vector<Row> table = [] {
        std::vector<Row> made;
        made.reserve(kColumns);
        for (int i = 0; i < kColumns; ++i) {
            made.push_back({"column_" + std::to_string(i), i % 3 == 0 ? "varchar" : "int4", i % 5 == 0 ? "C" : "",
                            i % 7 == 0 ? "nextval('orders_id_seq'::regclass)" : "",
                            i % 11 == 0 ? "the column of row " + std::to_string(i) : ""});
        }
        return made;
    }();
    return table;
}

void fillThroughAccessor(ICSPropertyAccessorFactory* factory, Field* field, const Row& row, int position) {
    ICSPropertyAccessor* accessor = factory->createPropertyAccessor(field);
    accessor->beginWrite();
    accessor->setString(Field::PropName, row.name, -1);
    accessor->setString(Field::PropOldName, row.name, -1);
    accessor->setInt64(Field::PropTypeOid, 23 + position % 3, -1);
    accessor->setString(Field::PropTypeName, row.typeName, -1);
    accessor->setString(Field::PropUserTypeName, std::string(), -1);
    accessor->setString(Field::PropUserTypeSchema, std::string(), -1);
    accessor->setBool(Field::PropIsDomain, false, -1);
    accessor->setInt(Field::PropLength, position % 3 == 0 ? 255 : -1, -1);
    accessor->setInt(Field::PropScale, 0, -1);
    accessor->setInt(Field::PropDimensions, 0, -1);
    accessor->setString(Field::PropCollation, row.collation, -1);
    accessor->setString(Field::PropCollationSchema, row.collation.empty() ? std::string() : "pg_catalog", -1);
    accessor->setBool(Field::PropIsNullable, position % 2 == 0, -1);
    accessor->setInt(Field::PropDefaultKind, row.defaultValue.empty() ? 0 : 3, -1);
    accessor->setString(Field::PropDefaultValue, row.defaultValue, -1);
    accessor->setString(Field::PropComment, row.comment, -1);
    accessor->setInt(Field::PropOrdinalPosition, position + 1, -1);
    accessor->setBool(Field::PropIsIdentity, false, -1);
    accessor->setInt(Field::PropIdentityGeneration, 0, -1);
    accessor->setInt64(Field::PropIdentityStart, 1, -1);
    accessor->endLock();
    delete accessor;
}

void fillDirectly(Field* field, const Row& row, int position) {
    field->name = row.name;
    field->oldName = row.name;
    field->typeOid = 23 + position % 3;
    field->typeName = row.typeName;
    field->userTypeName = std::string();
    field->userTypeSchema = std::string();
    field->isDomain = false;
    field->length = position % 3 == 0 ? 255 : -1;
    field->scale = 0;
    field->dimensions = 0;
    field->collation = row.collation;
    field->collationSchema = row.collation.empty() ? std::string() : "pg_catalog";
    field->isNullable = position % 2 == 0;
    field->defaultKind = row.defaultValue.empty() ? 0 : 3;
    field->defaultValue = row.defaultValue;
    field->comment = row.comment;
    field->ordinalPosition = position + 1;
    field->isIdentity = false;
    field->identityGeneration = 0;
    field->identityStart = 1;
}

// Both sides make the 10,000 columns and delete them at the end of the iteration, as a fetch into a fresh table
// and the table's later delete do.
template <class Fill>
void fillColumns(benchmark::State& state, Fill fill) {
    const std::vector<Row>& table = rows();
    std::vector<std::unique_ptr<Field>> columns;
    columns.reserve(kColumns);
    for (auto _ : state) {
        for (int i = 0; i < kColumns; ++i) {
            columns.emplace_back(new Field);
            fill(columns.back().get(), table[static_cast<std::size_t>(i)], i);
        }
        benchmark::DoNotOptimize(columns.data());
        columns.clear();
    }
    state.SetItemsProcessed(state.iterations() * kColumns);
}

void fillOurs(benchmark::State& state) {
    ICSPropertyAccessorFactory* factory = CSAppFactory::instance()->getPropertyAccessorFactory();
    fillColumns(state, [factory](Field* field, const Row& row, int i) { fillThroughAccessor(factory, field, row, i); });
}

void fillReference(benchmark::State& state) { fillColumns(state, &fillDirectly); }

}  // namespace

BENCHMARK(fillOurs)->Name("fill_10000_columns/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(fillReference)->Name("fill_10000_columns/reference")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
