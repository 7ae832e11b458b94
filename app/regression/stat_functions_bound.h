#pragma once

// The statistics functions bound to libTarvoLIB.so for the analyses of the program. A call
// whose export could not be bound returns NaN and marks the bundle failed; the command then
// reports the binding (libbind::reportBindingFailure) instead of showing a result.

#include <memory>

#include "app/regression/stat_functions.h"

namespace tarvo::regression {

struct BoundStatFunctions {
    StatFunctions lib;
    std::shared_ptr<bool> failed = std::make_shared<bool>(false);
    bool bindingFailed() const { return *failed; }
};

BoundStatFunctions bindStatFunctions();

}  // namespace tarvo::regression
