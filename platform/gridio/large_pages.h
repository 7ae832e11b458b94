// Tables of a million rows fill buffers of hundreds of megabytes, and the first writing of each
// page of fresh memory costs more than the writing itself. Such a buffer is backed by large pages
// where the system offers them (one page fault per 2 MB rather than per 4 KB); the advice
// changes nothing but the speed, and is ignored where it cannot be followed.
#pragma once

#include <cstddef>

namespace tarvo::gridio {

// Advises large pages for the whole 2 MB pages inside [data, data + bytes).
void adviseLargePages(void* data, std::size_t bytes);

}  // namespace tarvo::gridio
