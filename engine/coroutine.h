#pragma once
// The coroutine names the engine uses, from <coroutine>, or from <experimental/coroutine> where the
// standard library still keeps them there (the browser build's library does). Nothing else changes:
// the compiler accepts either for C++20 coroutines.

#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::coro
#endif
