// Numbers to text and back, tolerant comparison of floating-point values, printf-style messages through the
// translation hook, byte-size texts, tidying of decimal texts, classification of raw field bytes and a small
// byte hash. Numbers are written and read in the "C" conventions whatever the process locale.
#pragma once

#include <cstdint>
#include <string>

class COBuffer;

std::string stringFromInt(std::int32_t value);
std::string stringFromUInt(std::uint32_t value);
std::string stringFromLongLong(std::int64_t value);
std::string stringFromULongLong(std::uint64_t value);
// Six decimals, no exponent ("%f").
std::string floatToString(float value);
std::string doubleToString(double value);
// At most `precision` significant digits, trailing zeros dropped, exponent form for very small or large
// values ("%g").
std::string stringFromFloat(float value, int precision);
std::string stringFromDouble(double value, int precision);
// Exactly `precision` decimals ("%f").
std::string stringFromFloatFixed(float value, int precision);
std::string stringFromDoubleFixed(double value, int precision);

// Parsing never fails: text without a number, or a value out of range, gives the default. Integers take an
// automatic base ("0x" hexadecimal, a leading "0" octal) and read the longest valid prefix.
std::int32_t intFromString(const std::string& text, std::int32_t defaultValue);
std::int64_t longLongFromString(const std::string& text, std::int64_t defaultValue);
std::uint64_t unsignedLongLongFromString(const std::string& text, std::uint64_t defaultValue);
double doubleFromString(const std::string& text, double defaultValue);
float floatFromString(const std::string& text, float defaultValue);
// True when the whole text is a number (leading white space allowed, trailing not).
bool isNumericCString(const char* text);

// -1, 0 or 1 with a tolerance of 1e-8 (doubles) or 1e-6 (floats); 0 when a value is not a number.
int compareDoubles(double a, double b);
int compareFloats(float a, float b);

// printf-style formatting, cut at 4095 bytes.
std::string formatString(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The format passed through the translation hook first.
std::string formatLocalizedString(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The hook's translation of the text, or the text when no hook is installed.
std::string localizeString(const std::string& text);

// The translation hook: takes a NUL-terminated text and a zero-filled 1024-byte output area, into which it
// writes the translation as a NUL-terminated string of at most 1023 bytes.
using CSLocalizationHook = void (*)(const char* text, char* output);
// Installed once by the application during start-up, before engine texts are formatted.
void setLocalizationHook(CSLocalizationHook hook);

// "1023 bytes", "1.50 KB", ... up to "TB".
std::string formatByteSize(std::uint64_t count);
// "12.500" -> "12.5", "100.0" -> "100"; exponent forms are left alone.
std::string trimTrailingZeros(const std::string& text);
// "007" -> "7", "000" -> "0", "00.5" -> "0.5".
std::string trimLeadingZeros(const std::string& text);

// 1 numeric, 0 text, 2 raw bytes (control bytes other than tab, line feed and carriage return).
int classifyText(const unsigned char* bytes, std::size_t length);
int classifyBufferText(const COBuffer& buffer);

// Jenkins's one-at-a-time hash over the bytes taken as signed values.
std::uint32_t hashOneAtATime(const unsigned char* bytes, std::size_t length);
