#pragma once

namespace tidemew::ui {

// Page turning that wraps around in both directions: before the first page comes the last,
// after the last the first.
inline int prevPage(int page, int pageCount) {
    return (page <= 0 ? pageCount : page) - 1;
}
inline int nextPage(int page, int pageCount) {
    return page < pageCount - 1 ? page + 1 : 0;
}

}  // namespace tidemew::ui
