// The state of the keyboard's lock keys, which the status bar's indicator
// panes show.
#pragma once

#include <functional>

namespace glyphtest {

struct LockKeys {
    bool capsLock = false;
    bool numLock = false;
    bool scrollLock = false;
};

using LockKeyReader = std::function<LockKeys()>;

// Reads the lock keys from the X server's keyboard indicators. Where the
// display is no X server the state is not known and every lock reads as off.
LockKeys readLockKeys();

}  // namespace glyphtest
