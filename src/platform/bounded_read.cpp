/*
 * Reads a file in 64 KiB pieces and gives up as soon as the total passes the limit.
 */
#include "platform/bounded_read.h"

#include <fstream>
#include <stdexcept>

namespace sb {

std::string readAtMost(const std::string& path, std::size_t maxBytes, const std::string& what) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot open " + what);
    std::string text;
    char buf[1 << 16];
    // The last, short piece makes read() fail although it delivered bytes; gcount() keeps them
    // from being lost, and ends the loop at 0.
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        text.append(buf, static_cast<std::size_t>(in.gcount()));
        if (text.size() > maxBytes)
            throw std::runtime_error(path + ": " + what + " is too large (more than " + std::to_string(maxBytes >> 20) +
                                     " MiB)");
    }
    if (in.bad()) throw std::runtime_error(path + ": cannot read " + what);
    return text;
}

}  // namespace sb
