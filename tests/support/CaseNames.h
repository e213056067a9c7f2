// Names for the cases of parameterised tests: readable, the same in every build and every tree, and
// valid GoogleTest names (letters, digits and underscores). Without a generator a case is known only
// by its index.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>
#include <string_view>

namespace vkt_test {

// `text` with every run of other characters made one underscore, none left at either end; a minus
// sign before a digit reads "minus", so that -1 and 1 stay apart, and a byte above 0x7F reads as
// its hex ("xE9"). "empty" for an empty text, "blank" for one of punctuation and blanks only.
inline std::string CaseName(std::string_view text) {
    std::string name;
    bool gap = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char ch = static_cast<unsigned char>(text[i]);
        if (ch == '-' && i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1])) &&
            (i == 0 || !std::isalnum(static_cast<unsigned char>(text[i - 1])))) {
            name += name.empty() ? "minus" : "_minus";
            gap = false;
            continue;
        }
        if (ch >= 0x80) {
            // Bytes outside ASCII are what some cases are about: written in hex, not dropped.
            static const char kHex[] = "0123456789ABCDEF";
            name += name.empty() ? "x" : "_x";
            name += kHex[ch >> 4];
            name += kHex[ch & 0x0F];
            gap = true;
            continue;
        }
        if (std::isalnum(ch)) {
            if (gap && !name.empty()) {
                name += '_';
            }
            name += static_cast<char>(ch);
            gap = false;
        } else {
            gap = true;
        }
    }
    if (name.empty()) {
        return text.empty() ? "empty" : "blank";
    }
    return name;
}

// A name of words and numbers in turn, for the cases that have no text of their own:
// CaseNameOf("put", 300, "get", -1) is "put_300_get_minus1".
template <class... Parts> std::string CaseNameOf(const Parts&... parts) {
    std::ostringstream text;
    ((text << parts << ' '), ...);
    return CaseName(text.str());
}

// The name generator that names each case by one of its text fields:
//   INSTANTIATE_TEST_SUITE_P(Cases, Suite, ::testing::Values(...), vkt_test::NameByField(&Case::what));
template <class Case, class Field> auto NameByField(Field Case::*field) {
    return [field](const ::testing::TestParamInfo<Case>& info) { return CaseName(info.param.*field); };
}

// The name generator that names each case by what GoogleTest prints of it (its PrintTo, or the
// number itself).
struct NameByPrinting {
    template <class Case> std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return CaseName(::testing::PrintToString(info.param));
    }
};

} // namespace vkt_test
