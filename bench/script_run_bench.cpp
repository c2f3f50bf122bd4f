// Running an 8 MB script of small INSERT statements on the sandbox: through the SQL file executor statement by
// statement and in batches, against psql -X -q -f on the same database in the same run. The splitter alone over
// the same text, in the executor's pieces, gives its share of a run.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMSQLFileExecutorForm.h"
#include "engine/model/CMSQLSplitterResult.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/session/CSSQLFileExecutorForm.h"
#include "engine/sqlparse/CSSQLSplitter.h"
#include "tests/support/SandboxServer.h"

namespace {

constexpr const char* kSchema = "script_bench";
constexpr std::size_t kScriptBytes = 8u * 1024 * 1024;

struct Script {
    std::string path;
    std::string text;
    std::int64_t statements = 0;
};

// The script file, written once per process in the temporary folder.
const Script& script() {
    static const Script made = [] {
        Script s;
        s.path = (std::filesystem::temp_directory_path() / ("corelline_script_bench_" + std::to_string(::getpid()) +
                                                             ".sql"))
                     .string();
        while (s.text.size() < kScriptBytes) {
            s.text += "INSERT INTO t (n, label) VALUES (" + std::to_string(s.statements) + ", 'row " +
                      std::to_string(s.statements) + " of the script');\n";
            ++s.statements;
        }
        std::ofstream(s.path, std::ios::binary) << s.text;
        return s;
    }();
    return made;
}

std::string connInfo() {
    const char* info = std::getenv("CORELLINE_TEST_PG");
    return info != nullptr ? info : "";
}

bool run(const std::string& sql) {
    PGconn* conn = PQconnectdb(connInfo().c_str());
    PGresult* result = PQexec(conn, sql.c_str());
    const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
    PQclear(result);
    PQfinish(conn);
    return ok;
}

// An empty table in the bench schema; psql reaches it through the search path of its connection string.
bool freshTable() {
    return run(std::string("DROP SCHEMA IF EXISTS ") + kSchema + " CASCADE; CREATE SCHEMA " + kSchema +
               "; CREATE TABLE " + kSchema + ".t (n int, label text)");
}

void scriptOurs(benchmark::State& state, bool batch) {
    const Script& s = script();
    CSAppFactory app;
    CMContext context;
    corelline::test::SandboxServer sandbox(&app, &context, kSchema);
    CMSchema_PGSQL* target = sandbox.schema;

    for (auto _ : state) {
        state.PauseTiming();
        if (!freshTable()) state.SkipWithError("no bench table");
        CSSQLFileExecutorForm form(&app, &context);
        form.setObject(target);
        form.prepare();
        {
            CSPropertyAccessorScope model(&app, form.getModel(), CSPropertyAccessorScope::Lock::Write);
            model->setString(CMSQLFileExecutorForm::PropFilePath, s.path, -1);
            model->setBool(CMSQLFileExecutorForm::PropRunMultipleQueries, batch, -1);
        }
        state.ResumeTiming();
        if (!form.execute()) state.SkipWithError("the script failed");
    }
    state.SetItemsProcessed(state.iterations() * s.statements);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(s.text.size()));
}

void scriptReference(benchmark::State& state) {
    const Script& s = script();
    const char* psql = std::getenv("CORELLINE_PSQL");
    const std::string command = std::string(psql != nullptr ? psql : "psql") + " -X -q -f " + s.path + " -d \"" +
                                connInfo() + " options=--search_path=" + kSchema + "\" > /dev/null";
    for (auto _ : state) {
        state.PauseTiming();
        if (!freshTable()) state.SkipWithError("no bench table");
        state.ResumeTiming();
        if (std::system(command.c_str()) != 0) state.SkipWithError("psql failed");
    }
    state.SetItemsProcessed(state.iterations() * s.statements);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(s.text.size()));
}

// The splitter over the script in the executor's 64 KiB pieces, each piece's unfinished statement carried on.
void splitOnly(benchmark::State& state) {
    const Script& s = script();
    CSSQLSplitter splitter;
    std::int64_t found = 0;
    for (auto _ : state) {
        CMSQLSplitterResult result;
        std::string carry;
        for (std::size_t at = 0; at < s.text.size(); at += 65536) {
            std::string text = carry + s.text.substr(at, 65536);
            result.ranges->clear();
            splitter.split(2, text.data(), static_cast<std::int64_t>(text.size()), &result);
            if (at + 65536 < s.text.size() && !result.ranges->empty()) {
                carry = text.substr(static_cast<std::size_t>(result.ranges->back().first));
                result.ranges->pop_back();
            } else {
                carry.clear();
            }
            found += static_cast<std::int64_t>(result.ranges->size());
        }
    }
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(state.iterations() * s.statements);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(s.text.size()));
}

}  // namespace

int main(int argc, char** argv) {
    for (const auto& [name, batch] : {std::pair{"statement", false}, std::pair{"batch", true}}) {
        benchmark::RegisterBenchmark((std::string("script/") + name + "/ours").c_str(),
                                     [batch = batch](benchmark::State& state) { scriptOurs(state, batch); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->UseRealTime();
        benchmark::RegisterBenchmark((std::string("script/") + name + "/reference").c_str(), scriptReference)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->UseRealTime();
    }
    benchmark::RegisterBenchmark("split/ours", splitOnly)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove(script().path);
    run(std::string("DROP SCHEMA IF EXISTS ") + kSchema + " CASCADE");
    return 0;
}
