#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Numbers to and from text. The parsers are strict and data files rely on their rules: an empty text is 0, a blank,
// a '+' or an exponent fails, and overflow wraps. A failed parse leaves `value` alone.
namespace vl {

std::string intToString(int32_t value);
std::string uintToString(uint32_t value);
/// Lower case, no prefix.
std::string intToHexString(uint32_t value);
/// Six decimals.
std::string floatToString(double value);

bool stringToLong(std::string_view text, int32_t& value);
bool stringToInt(std::string_view text, int& value);
bool stringToU32(std::string_view text, uint32_t& value);
bool stringToU64(std::string_view text, uint64_t& value);
/// A leading "0x" is allowed.
bool stringHexToU64(std::string_view text, uint64_t& value);
bool stringHexToU32(std::string_view text, uint32_t& value);
/// Reads the digits after a decimal point: "25" is 0.25.
bool stringToPoint(std::string_view text, double& value);
/// Unlike the others, these two store 0 when a text without a point fails.
bool stringToDouble(std::string_view text, double& value);
bool stringToFloat(std::string_view text, float& value);
/// True is whatever starts with 'T' or 't'; never fails.
bool stringToBool(std::string_view text, bool& value);

/// -1 when the text is not a number. The forms below give 0 instead.
int stringToInt(std::string_view text);
int32_t stringToLong(std::string_view text);
uint64_t stringToU64(std::string_view text);
uint32_t stringHexToU32(std::string_view text);
uint64_t stringHexToU64(std::string_view text);
double stringToPoint(std::string_view text);
float stringToFloat(std::string_view text);
double stringToDouble(std::string_view text);
bool stringToBool(std::string_view text);

}  // namespace vl
