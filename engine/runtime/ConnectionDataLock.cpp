// The process-wide lock of the connection data.
#include "engine/runtime/ConnectionDataLock.h"

std::recursive_mutex& connectionDataLock() {
    static std::recursive_mutex lock;
    return lock;
}
