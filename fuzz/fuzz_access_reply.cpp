// What the Access helper hands back over its pipe, as the program reads it.
#include <cstdint>
#include <span>

#include "platform/gridio/access_protocol.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tarvo::gridio::access::parseReply(
        std::span<const char>(reinterpret_cast<const char*>(data), size));
    return 0;
}
