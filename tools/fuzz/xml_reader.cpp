// Feeds the reader of the game's XML whatever the fuzzer makes. It must never crash, and whatever it reads, the writer
// must write back so that it reads the same: a save that reads once must read at every start.
#include "data/xml/xml_syntax.hpp"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto read = wb::parse_xml(text);
    if (!read) return 0;
    const std::string written = wb::print_xml(*read);
    const auto again = wb::parse_xml(written);
    if (!again || wb::print_xml(*again) != written) std::abort();
    return 0;
}
