#pragma once
// Routines: work that spans frames, written as C++20 coroutines.
//
//   eng::Routine Glide() {
//     while (t < 1) { t += world().time.deltaTime(); co_await eng::NextFrame{}; }
//     co_await eng::WaitSeconds{2};
//   }
//   StartRoutine("Glide", Glide());
//
// The first step runs at once inside StartRoutine. A routine ends when its body
// returns, when it is stopped by handle or by name, or when its object is disabled
// or destroyed.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>

namespace eng {

class AsyncOperation;

enum class WaitKind { None, NextFrame, EndOfFrame, FixedStep, Seconds, RealSeconds, Async };

struct WaitState {
  WaitKind kind = WaitKind::None;
  double until = 0;               // Seconds/RealSeconds: time to resume at
  int64_t frame = 0;              // frame in which it suspended (NextFrame waits for a later one)
  int64_t fixedStep = 0;          // fixed step count when it suspended
  std::shared_ptr<AsyncOperation> op;
  bool needsStamp = true;         // the scheduler fills frame/until on the suspension
  double seconds = 0;
};

class Routine {
 public:
  struct promise_type {
    WaitState wait;
    std::exception_ptr error;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = o.h_;
      o.h_ = {};
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }
  Handle Release() {
    Handle h = h_;
    h_ = {};
    return h;
  }
  bool valid() const { return static_cast<bool>(h_); }

 private:
  Handle h_;
};

namespace detail {
template <WaitKind K> struct SimpleWait {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = WaitState{};
    h.promise().wait.kind = K;
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Resume in the next frame, after Update.
struct NextFrame : detail::SimpleWait<WaitKind::NextFrame> {};
// Resume at the end of this frame, after rendering.
struct EndOfFrame : detail::SimpleWait<WaitKind::EndOfFrame> {};
// Resume after the next fixed step's physics.
struct FixedStep : detail::SimpleWait<WaitKind::FixedStep> {};

// Resume once this many seconds of scaled (WaitSeconds) or unscaled (WaitRealSeconds) time passed.
struct WaitSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = WaitState{};
    h.promise().wait.kind = WaitKind::Seconds;
    h.promise().wait.seconds = seconds;
  }
  void await_resume() const noexcept {}
};
struct WaitRealSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = WaitState{};
    h.promise().wait.kind = WaitKind::RealSeconds;
    h.promise().wait.seconds = seconds;
  }
  void await_resume() const noexcept {}
};
// Resume once an asynchronous operation (a scene load) is done.
struct WaitFor {
  std::shared_ptr<AsyncOperation> op;
  bool await_ready() const noexcept;
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = WaitState{};
    h.promise().wait.kind = WaitKind::Async;
    h.promise().wait.op = op;
  }
  void await_resume() const noexcept {}
};

// Identifies one running routine; empty when it could not start or already ended.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

}  // namespace eng
