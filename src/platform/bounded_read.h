#pragma once
// Reading a whole file that a player or a tool hands over, up to a size: in
// pieces, so a device or an endless file stops at the limit.
#include <cstddef>
#include <string>

namespace sb {

// The file's bytes. Throws std::runtime_error "<path>: cannot open <what>",
// "<path>: <what> is too large (more than N MiB)" or "<path>: cannot read
// <what>".
std::string readAtMost(const std::string& path, std::size_t maxBytes, const std::string& what);

}  // namespace sb
