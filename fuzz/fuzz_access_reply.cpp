// What the Access helper hands back over its pipe, as the program reads it.
#include <cstdint>
#include <span>
#include <string>

#include "fuzz/accept.h"
#include "platform/gridio/access_protocol.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto reply = tarvo::gridio::access::parseReply(
        std::span<const char>(reinterpret_cast<const char*>(data), size), &error);
    tarvo::fuzz::expectAccepted(size, reply.has_value(), error);
    return 0;
}
