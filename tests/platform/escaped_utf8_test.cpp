// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "platform/start_folder.h"

namespace marvek::native {
namespace {

// Checks how escapedUtf8 shows the bytes of a name: valid UTF-8 as its characters, each other byte
// as \x and two hex digits. Every row pairs raw bytes with the text expected, and its name becomes
// the test's name.
struct Escaping {
    const char* name;
    QByteArray bytes;
    const char16_t* shown;
};

void PrintTo(const Escaping& row, std::ostream* out) {
    *out << row.name;
}

class EscapedUtf8Test : public ::testing::TestWithParam<Escaping> {};

TEST_P(EscapedUtf8Test, ShowsTextAsItIsAndOtherBytesAsHex) {
    EXPECT_EQ(escapedUtf8(GetParam().bytes), QString::fromUtf16(GetParam().shown));
}

// A hex escape in a literal takes in every hex digit after it, so the letter following one must
// lie outside a to f, as in "\x80z".
const Escaping cases[] = {
    {"Ascii", "/home/anna/marvek", u"/home/anna/marvek"},
    {"Letters", "/home/j\xc3\xb6rg/\xe6\x88\xa6\xf0\x9f\x8e\x96", u"/home/jörg/戦🎖"},
    {"Latin1Byte", "/home/j\xf6rg", u"/home/j\\xf6rg"},
    {"LoneContinuation", "a\x80z", u"a\\x80z"},
    {"CutSequence", "a\xe6\x88", u"a\\xe6\\x88"},
    {"Overlong", "\xc0\xaf", u"\\xc0\\xaf"},
    {"Surrogate", "\xed\xa0\x80", u"\\xed\\xa0\\x80"},
    {"BeyondUnicode", "\xf4\x90\x80\x80", u"\\xf4\\x90\\x80\\x80"},
};
INSTANTIATE_TEST_SUITE_P(Names, EscapedUtf8Test, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<Escaping>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace marvek::native
