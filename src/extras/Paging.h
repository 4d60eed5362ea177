#pragma once

namespace tidemew {

// Page turning that wraps around in both directions.
inline int prevPage(int page, int pageCount) { return (page <= 0 ? pageCount : page) - 1; }
inline int nextPage(int page, int pageCount) { return page < pageCount - 1 ? page + 1 : 0; }

}  // namespace tidemew
