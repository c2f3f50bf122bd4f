// Names parameterised cases after their description, as GoogleTest accepts them.
#pragma once

#include <cctype>
#include <string>

namespace kit::test {

template <class Info>
std::string caseName(const Info& info) {
    std::string n = info.param.name;
    for (auto& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
}

}  // namespace kit::test
