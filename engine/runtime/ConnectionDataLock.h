// The one lock of the connection data's read-change-write sequences. Every service that reads the connection data,
// changes it and writes it back holds it from the read to the write, so two of them never write back each other's
// stale copy; a batch of stores holds it from its start to its single write.
#pragma once

#include <mutex>

// Recursive: a thread holding it for a batch may rename or delete a stored connection meanwhile.
std::recursive_mutex& connectionDataLock();
