// The exceptions of a calculation and every message text they carry.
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

// The engine's own four.
struct EParsingError : Exception { using Exception::Exception; };
struct EArithmeticError : Exception { using Exception::Exception; };
struct EUnexpectedExpression : Exception { using Exception::Exception; };
struct ECVFMgmtError : Exception { using Exception::Exception; };
// The run-time library's, with its English texts.
struct EConvertError : Exception { using Exception::Exception; };
struct EInvalidOp : Exception { using Exception::Exception; };
struct EZeroDivide : Exception { using Exception::Exception; };
struct EOverflow : Exception { using Exception::Exception; };
struct EDivByZero : Exception { using Exception::Exception; };
struct EListError : Exception { using Exception::Exception; };
struct ERegistryException : Exception { using Exception::Exception; };

namespace msg {
inline constexpr const char* VariableNotFound = "无法找到变量 '%s'";
inline constexpr const char* FunctionNotFound = "无法找到函数 %s() 的定义";
inline constexpr const char* UnknownOperator = "未知的操作符 '%s'";
inline constexpr const char* UnpairedParentheses = "括号未配对";
inline constexpr const char* DivisorIsZero = "除数为零";
inline constexpr const char* IllegalExpression = "非法的表达式";
inline constexpr const char* IllegalCharacters = "表达式中包含非法字符";
inline constexpr const char* NoFunctionManager = "未分配函数管理器";
inline constexpr const char* NoVariableManager = "未分配变量管理器";
inline constexpr const char* CallsNestedTooDeep = "函数调用嵌套过深";
inline constexpr const char* NotAFloat = "'%s' is not a valid floating point value";
inline constexpr const char* InvalidOp = "Invalid floating point operation";
inline constexpr const char* ZeroDivide = "Floating point division by zero";
inline constexpr const char* Overflow = "Floating point overflow";
inline constexpr const char* DivByZero = "Division by zero";
inline constexpr const char* ListIndexOutOfBounds = "List index out of bounds (%d)";
inline constexpr const char* RegistryGetFailed = "Failed to get data for '%s'";
inline constexpr const char* RegistryInvalidType = "Invalid data type for '%s'";
inline constexpr const char* RegistrySetFailed = "Failed to set data for '%s'";
}  // namespace msg

// The message with its one "%s" (or "%d") place filled with arg.
std::string FormatMessage(std::string_view pattern, std::string_view arg);

// The text the error box shows: the message, with "." appended when it is not
// empty and its last character sorts after "." (any non-ASCII character does).
std::string ErrorBoxText(std::string_view message);

}  // namespace pelnix
