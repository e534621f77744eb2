// The exceptions of a calculation and every message text they carry.
#pragma once

#include <string>
#include <string_view>

#include "NumberErrors.h"

namespace pelnix {

// The engine's own four.
struct EParsingError : Exception { using Exception::Exception; };
struct EArithmeticError : Exception { using Exception::Exception; };
struct EUnexpectedExpression : Exception { using Exception::Exception; };
struct ECVFMgmtError : Exception { using Exception::Exception; };
// The run-time library's, with its English texts (the number's are in
// NumberErrors.h).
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
inline constexpr const char* ListIndexOutOfBounds = "List index out of bounds (%d)";
inline constexpr const char* RegistryGetFailed = "Failed to get data for '%s'";
inline constexpr const char* RegistryInvalidType = "Invalid data type for '%s'";
inline constexpr const char* RegistrySetFailed = "Failed to set data for '%s'";
}  // namespace msg

// The text the error box shows: the message, with "." appended when it is not
// empty and its last character sorts after "." (any non-ASCII character does).
std::string ErrorBoxText(std::string_view message);

}  // namespace pelnix
