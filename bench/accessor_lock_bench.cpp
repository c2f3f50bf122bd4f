// Property accessor locks: one accessor's create, begin, end and delete on a model tree, alone and with four
// readers beside a writer on one tree, against the same cycles on a std::shared_mutex.
#include <benchmark/benchmark.h>

#include <memory>
#include <mutex>
#include <shared_mutex>

#include "engine/accessors/CSPropertyAccessor.h"
#include "engine/model/CMIndex_PGSQL.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/runtime/CSAppFactory.h"

namespace {

// A table with an index and an index field, stamped into one tree through the table's accessor.
struct Tree {
    Tree() {
        auto* index = new CMIndex_PGSQL;
        field = new CMIndexField_PGSQL;
        index->insertField(field, -1);
        std::unique_ptr<ICSPropertyAccessor> accessor(factory()->createPropertyAccessor(&table));
        accessor->insertObject(CMTable_PGSQL::PropIndexes, index, -1);
    }
    static ICSPropertyAccessorFactory* factory() { return CSAppFactory::instance()->getPropertyAccessorFactory(); }

    CMTable_PGSQL table;
    CMIndexField_PGSQL* field;
};

Tree& sharedTree() {
    static Tree tree;
    return tree;
}

std::shared_mutex& sharedMutex() {
    static std::shared_mutex mutex;
    return mutex;
}

void accessorCycle(ICSPropertyAccessorFactory* factory, CMObject* object, bool write) {
    ICSPropertyAccessor* accessor = factory->createPropertyAccessor(object);
    if (write) {
        accessor->beginWrite();
    } else {
        accessor->beginRead();
    }
    benchmark::DoNotOptimize(accessor->getString(CMTable_PGSQL::PropName, -1));
    accessor->endLock();
    delete accessor;
}

// The same cycle on a shared mutex: a guard object made and deleted around one lock and unlock.
void mutexCycle(bool write) {
    if (write) {
        auto* guard = new std::unique_lock<std::shared_mutex>(sharedMutex());
        benchmark::DoNotOptimize(guard);
        delete guard;
    } else {
        auto* guard = new std::shared_lock<std::shared_mutex>(sharedMutex());
        benchmark::DoNotOptimize(guard);
        delete guard;
    }
}

void lockAloneOurs(benchmark::State& state) {
    Tree& tree = sharedTree();
    ICSPropertyAccessorFactory* factory = Tree::factory();
    for (auto _ : state) accessorCycle(factory, &tree.table, false);
    state.SetItemsProcessed(state.iterations());
}

void lockAloneReference(benchmark::State& state) {
    for (auto _ : state) mutexCycle(false);
    state.SetItemsProcessed(state.iterations());
}

// Thread 0 writes through the root's accessor; the other threads read, half through the grandchild's.
void lockContendedOurs(benchmark::State& state) {
    Tree& tree = sharedTree();
    ICSPropertyAccessorFactory* factory = Tree::factory();
    const bool writer = state.thread_index() == 0;
    CMObject* object = state.thread_index() % 2 == 0 ? static_cast<CMObject*>(&tree.table) : tree.field;
    for (auto _ : state) {
        if (writer || object == &tree.table) {
            accessorCycle(factory, &tree.table, writer);
        } else {
            // The index field's accessor comes with another part: its tree's lock is taken through the lock layer.
            auto* accessor = new CSPropertyAccessorBase(CSAppFactory::instance(), object);
            accessor->beginRead();
            benchmark::DoNotOptimize(accessor->getCount(0));
            accessor->endLock();
            delete accessor;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void lockContendedReference(benchmark::State& state) {
    const bool writer = state.thread_index() == 0;
    for (auto _ : state) mutexCycle(writer);
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(lockAloneOurs)->Name("accessor_alone/ours");
BENCHMARK(lockAloneReference)->Name("accessor_alone/reference");
BENCHMARK(lockContendedOurs)->Name("accessor_writer_and_4_readers/ours")->Threads(5)->UseRealTime();
BENCHMARK(lockContendedReference)->Name("accessor_writer_and_4_readers/reference")->Threads(5)->UseRealTime();

BENCHMARK_MAIN();
