#pragma once
// The four kinds of error raised by the date routines. They are distinct types so that
// a caller can catch one kind alone (the text-input code catches only EConvertError).
// All derive from std::runtime_error and carry the finished message in what().
#include <stdexcept>
#include <string>

namespace qv {

// Text that does not read as a date, a time, a number or a position.
class EConvertError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// A date below the allowed range (MinJD); the offending record is left at the bound.
class EUnderflowError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// A date above the allowed range (MaxJD); the offending record is left at the bound.
class EOverflowError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Any other refused value (setters of TDate and the like).
class EDateError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

}  // namespace qv
