// Fuzz target for the replay parser: any text either parses or is refused
// with an error, and what parses writes out as text that parses back to the
// same replay.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    sb::Replay replay;
    try {
        replay = sb::Replay::parse(text, "fuzz.replay");
    } catch (const std::runtime_error&) {
        return 0;
    }
    const std::string written = replay.text();
    if (sb::Replay::parse(written, "written.replay").text() != written) std::abort();
    return 0;
}
