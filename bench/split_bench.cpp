// Statement splitting of a large PostgreSQL script: the whole-text split, the splitter service and a re-split near
// the end, each against libpg_query's split of the same bytes (its scanner, and its parser) in the same run.
#include <benchmark/benchmark.h>
#include <pg_query.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "engine/model/CMSQLSplitterResult.h"
#include "engine/sqlparse/CSSQLSplitter.h"
#include "engine/sqlparse/NSplitter.h"

namespace {

// About 16 MB of statements with dollar-quoted and BEGIN ATOMIC bodies, strings holding ";" and quotes, and
// comments; every statement is valid for the server's grammar.
const std::string& script() {
    static const std::string text = [] {
        const char* statements[] = {
            "SELECT id, name, 'it''s; here' AS note FROM accounts WHERE name <> 'x;y' ORDER BY id",
            "CREATE FUNCTION f_total(a int, b int) RETURNS int AS $body$\nBEGIN\n  -- add; then return\n"
            "  RETURN a + b;\nEND;\n$body$ LANGUAGE plpgsql",
            "CREATE OR REPLACE FUNCTION f_atomic(x int) RETURNS int LANGUAGE sql BEGIN ATOMIC SELECT x + 1; "
            "SELECT CASE WHEN x > 0 THEN x ELSE 0 END; END",
            "INSERT INTO log (line, at) VALUES (E'path\\\\to\\';file', now()), ('\"quoted; text\"', now())",
            "/* a block comment; with a ; inside */ UPDATE accounts SET balance = balance * 1.01 WHERE id IN (1, 2, 3)",
            "DO $$ DECLARE r record; BEGIN FOR r IN SELECT 1 AS a LOOP RAISE NOTICE '%;', r.a; END LOOP; END $$",
            "CREATE RULE r_log AS ON INSERT TO accounts DO ALSO (INSERT INTO log VALUES (1); NOTIFY accounts)",
            "SELECT \"Mixed;Case\".\"col\" FROM \"Mixed;Case\" -- trailing; comment\n WHERE true",
        };
        std::mt19937 random(16);
        std::string out;
        out.reserve(17u << 20);
        while (out.size() < (16u << 20)) {
            out += statements[random() % (sizeof statements / sizeof statements[0])];
            out += ";\n";
        }
        return out;
    }();
    return text;
}

void setRate(benchmark::State& state, std::size_t bytes) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes));
}

void splitAllOurs(benchmark::State& state) {
    const std::string& text = script();
    std::unique_ptr<NSplitter> splitter(createSplitter(2));
    for (auto _ : state) {
        splitter->splitAll(text.data(), static_cast<std::int64_t>(text.size()));
        benchmark::DoNotOptimize(splitter->statements().size());
    }
    setRate(state, text.size());
}

void serviceOurs(benchmark::State& state) {
    const std::string& text = script();
    CSSQLSplitter service;
    for (auto _ : state) {
        CMSQLSplitterResult result;
        service.split(2, text.data(), static_cast<std::int64_t>(text.size()), &result);
        benchmark::DoNotOptimize(result.ranges->size());
    }
    setRate(state, text.size());
}

// The last 1% of the script, re-split from the statement that holds its first byte.
std::size_t tailStart() {
    const std::string& text = script();
    std::unique_ptr<NSplitter> splitter(createSplitter(2));
    splitter->splitAll(text.data(), static_cast<std::int64_t>(text.size()));
    return static_cast<std::size_t>(splitter->findStatement(static_cast<std::int64_t>(text.size() * 99 / 100))->start);
}

void resplitOurs(benchmark::State& state) {
    const std::string& text = script();
    std::size_t from = tailStart();
    std::unique_ptr<NSplitter> splitter(createSplitter(2));
    splitter->splitAll(text.data(), static_cast<std::int64_t>(text.size()));
    for (auto _ : state) {
        splitter->resplitFrom(text.data(), static_cast<std::int64_t>(text.size()), static_cast<std::int64_t>(from));
        benchmark::DoNotOptimize(splitter->statements().size());
    }
    setRate(state, text.size() - from);
}

template <PgQuerySplitResult (*Split)(const char*)>
void reference(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        PgQuerySplitResult result = Split(text.c_str());
        if (result.error != nullptr) {
            state.SkipWithError(result.error->message);
        }
        benchmark::DoNotOptimize(result.n_stmts);
        pg_query_free_split_result(result);
    }
    setRate(state, text.size());
}

void scannerReference(benchmark::State& state) { reference<pg_query_split_with_scanner>(state, script()); }
void parserReference(benchmark::State& state) { reference<pg_query_split_with_parser>(state, script()); }
void resplitReference(benchmark::State& state) {
    static const std::string tail = script().substr(tailStart());
    reference<pg_query_split_with_scanner>(state, tail);
}

}  // namespace

BENCHMARK(splitAllOurs)->Name("split_all_vs_scanner/ours")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(scannerReference)->Name("split_all_vs_scanner/reference")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(splitAllOurs)->Name("split_all_vs_parser/ours")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(parserReference)->Name("split_all_vs_parser/reference")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(serviceOurs)->Name("service_split_vs_scanner/ours")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(scannerReference)->Name("service_split_vs_scanner/reference")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(resplitOurs)->Name("resplit_near_end_vs_scanner_of_tail/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(resplitReference)->Name("resplit_near_end_vs_scanner_of_tail/reference")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
