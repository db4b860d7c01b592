// Sessions and Session: the re-entrancy check of every call out. An object
// whose calls out (to the host, its window, a content or a widget's owner)
// may end its attachment from inside them, and even begin the next one,
// owns a Sessions counter and moves it with Next() on every attach and
// removal. An operation takes the current Session before it calls out and
// makes each call through Session::Call, which tells whether the session is
// still the one the operation began in; when it is not, the operation stops
// instead of working on for an attachment that has gone.
//
//   const editorkit::Session s = sessions_.Current();
//   if (!s.Call([&] { window->Focus(); })) return;  // detached meanwhile
//   const auto size = s.Call([&] { return content->LogicalSize(); });
//   if (!size.Same) return;
//   use(size.Result);
//
// Both results are [[nodiscard]]: a call made through Call cannot drop the
// verdict unread.
//
// Threads: the owner's thread (the host's UI thread); nothing is atomic.
#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

namespace editorkit {

class Sessions;

// What a call with a result leaves: the result, and whether the session
// outlived the call.
template <class R>
struct [[nodiscard]] Outcome {
  R Result;
  bool Same = false;
};

class Session {
 public:
  // Nothing has attached or removed the owner since this was taken.
  [[nodiscard]] bool Current() const;

  // Runs call, which may end the session, and tells whether the session is
  // still this one: a bool for a call without a result, else an Outcome.
  template <class F>
  [[nodiscard]] auto Call(F&& call) const {
    using R = std::invoke_result_t<F>;
    if constexpr (std::is_void_v<R>) {
      std::invoke(std::forward<F>(call));
      return Current();
    } else {
      R result = std::invoke(std::forward<F>(call));
      const bool same = Current();
      return Outcome<R>{std::move(result), same};
    }
  }

 private:
  friend class Sessions;
  Session(const Sessions& owner, uint64_t at) : owner_(&owner), at_(at) {}

  const Sessions* owner_;
  uint64_t at_;
};

class Sessions {
 public:
  Sessions() = default;
  Sessions(const Sessions&) = delete;
  Sessions& operator=(const Sessions&) = delete;

  // Ends the current session and begins the next: no Session taken before
  // is Current any more. Returns the new one.
  Session Next() {
    ++count_;
    return Current();
  }
  Session Current() const { return Session(*this, count_); }

 private:
  friend class Session;
  uint64_t count_ = 0;
};

inline bool Session::Current() const { return owner_->count_ == at_; }

}  // namespace editorkit
