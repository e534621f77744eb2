// The exceptions the number itself raises (the run-time library's, with its
// English texts) and the base of every error of a calculation. The language
// adds its own in Errors.h.
#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace pelnix {

// Base of every error the engine raises; Message is UTF-8.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : Message(std::move(message)) {}
    const char* what() const noexcept override { return Message.c_str(); }
    std::string Message;
};

struct EConvertError : Exception { using Exception::Exception; };
struct EInvalidOp : Exception { using Exception::Exception; };
struct EZeroDivide : Exception { using Exception::Exception; };
struct EOverflow : Exception { using Exception::Exception; };
struct EDivByZero : Exception { using Exception::Exception; };

namespace msg {
inline constexpr const char* NotAFloat = "'%s' is not a valid floating point value";
inline constexpr const char* InvalidOp = "Invalid floating point operation";
inline constexpr const char* ZeroDivide = "Floating point division by zero";
inline constexpr const char* Overflow = "Floating point overflow";
inline constexpr const char* DivByZero = "Division by zero";
}  // namespace msg

// The message with its one "%s" (or "%d") place filled with arg.
std::string FormatMessage(std::string_view pattern, std::string_view arg);

}  // namespace pelnix
