// The one way the program's operations fail: a Status for an operation that yields nothing, a
// Result<T> for one that yields a value. A failure carries its reason in words, for the user or
// standard error; success carries none.
#pragma once

#include <cassert>
#include <string>
#include <utility>
#include <variant>

namespace tachlyn {

class [[nodiscard]] Status {
 public:
  static Status Ok() { return {}; }
  // A failure; its reason is never empty.
  static Status Failed(std::string reason) {
    assert(!reason.empty());
    return Status(std::move(reason));
  }

  [[nodiscard]] bool ok() const { return error_.empty(); }
  // The reason of a failure; empty on success.
  [[nodiscard]] const std::string& error() const { return error_; }

  friend bool operator==(const Status&, const Status&) = default;

 private:
  Status() = default;
  explicit Status(std::string reason) : error_(std::move(reason)) {}

  std::string error_;
};

// A value, or the reason there is none. Built from the value, or from a failed Status.
template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : outcome_(std::in_place_index<0>, std::move(value)) {}  // NOLINT: implicit
  Result(Status failure) : outcome_(std::in_place_index<1>, std::move(failure)) {  // NOLINT
    assert(!std::get<1>(outcome_).ok());
  }

  [[nodiscard]] bool ok() const { return outcome_.index() == 0; }
  // The reason of a failure; empty when there is a value.
  [[nodiscard]] const std::string& error() const { return status_or_ok().error(); }
  // The failure as a Status, or Ok when there is a value.
  [[nodiscard]] Status status() const { return status_or_ok(); }

  // The value; only when ok().
  [[nodiscard]] T& value() & { return std::get<0>(outcome_); }
  [[nodiscard]] const T& value() const& { return std::get<0>(outcome_); }
  [[nodiscard]] T&& value() && { return std::get<0>(std::move(outcome_)); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }

 private:
  [[nodiscard]] const Status& status_or_ok() const {
    static const Status kOk = Status::Ok();
    return ok() ? kOk : std::get<1>(outcome_);
  }

  std::variant<T, Status> outcome_;
};

}  // namespace tachlyn
