#pragma once
#include <cstdint>

namespace ws::web {
// How many commits of the browser's store wrote its file: the page copies the data folder to
// IndexedDB after a frame that raised it.
uint64_t StoreCommits();
}  // namespace ws::web
