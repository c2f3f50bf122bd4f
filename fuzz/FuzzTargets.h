// The fuzz targets: one entry per reader of outside input, each taking any bytes. The libFuzzer programs
// (scripts/fuzz) and the replay of kept inputs (a unit test) share them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace corelline::fuzz {

using FuzzEntry = int (*)(const std::uint8_t* data, std::size_t size);

// Every target by name; the name is also the folder of its seeds (fuzz/corpus/<name>) and of the inputs that
// ever made it fail (fuzz/regressions/<name>).
const std::map<std::string, FuzzEntry>& fuzzTargets();

}  // namespace corelline::fuzz
