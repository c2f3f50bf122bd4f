// The libFuzzer entry of one target; CORELLINE_FUZZ_TARGET names it.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const corelline::fuzz::FuzzEntry entry = corelline::fuzz::fuzzTargets().at(CORELLINE_FUZZ_TARGET);
    return entry(data, size);
}
