// Masking the password literals of statement texts.
#include "engine/runtime/PasswordMask.h"

#include <strings.h>

#include <algorithm>
#include <cstring>

namespace {

bool isWordByte(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
           c >= 0x80;
}

}  // namespace

std::string maskPasswords(const char* text, std::size_t length) {
    std::string out(text, length);
    std::size_t i = 0;
    while (i + 8 <= out.size()) {
        bool word = (i == 0 || !isWordByte(static_cast<unsigned char>(out[i - 1]))) &&
                    strncasecmp(out.c_str() + i, "PASSWORD", 8) == 0 &&
                    (i + 8 == out.size() || !isWordByte(static_cast<unsigned char>(out[i + 8])));
        if (!word) {
            ++i;
            continue;
        }
        std::size_t k = i + 8;
        while (k < out.size() && std::strchr(" \t\r\n\f", out[k]) != nullptr && out[k] != '\0') {
            ++k;
        }
        bool escapes = false;
        if (k + 1 < out.size() && (out[k] == 'E' || out[k] == 'e') && out[k + 1] == '\'') {
            escapes = true;
            ++k;
        }
        if (k < out.size() && out[k] == '\'') {
            std::size_t m = k + 1;
            while (m < out.size()) {
                if (escapes && out[m] == '\\') {
                    m += 2;
                } else if (out[m] == '\'' && m + 1 < out.size() && out[m + 1] == '\'') {
                    m += 2;
                } else if (out[m] == '\'') {
                    break;
                } else {
                    ++m;
                }
            }
            m = std::min(m, out.size());
            out.replace(k + 1, m - k - 1, "****");
            k += 6;
        }
        i = k;
    }
    return out;
}

std::string maskPasswords(const std::string& text) { return maskPasswords(text.data(), text.size()); }
