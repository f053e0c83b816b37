/*
 * Pins down the text helpers by example: placeholders filled from typed arguments, splitting and
 * searching of strings, parsing of numbers, reading of comma-separated tokens, and conversion
 * between UTF-8 and code points. Many cases fix what happens with malformed input, where the
 * helpers differ: some return a marker value, some return false, and some leave the text as it
 * was. A change in such a result changes what callers get for bad data.
 */
#include <gmock/gmock.h>

#include <cstdio>
#include <vector>

#include "tests/support/engine/Logged.h"
#include "velorasoft/core/text/StringConvert.h"
#include "velorasoft/core/text/StringFormat.h"
#include "velorasoft/core/text/StringNumber.h"
#include "velorasoft/core/text/StringUtil.h"
#include "velorasoft/core/text/TextReader.h"

namespace vl {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

TEST(StringFormat, PlacesEachArgumentByItsIndex) {
    EXPECT_EQ(stringFormat("{0%s} has {1%d} gold", "Ann", 5), "Ann has 5 gold");
    EXPECT_EQ(stringFormat("{1%02d}:{0%s}{1%d}", std::string("a"), 7), "07:a7");
    // A placeholder without an index takes the first argument here, and the percent sign outside
    // the braces is plain text. The int -1 shows its 32 bits under %X and %u, not 64.
    EXPECT_EQ(stringFormat("{%d}% {1%.2f} {2%c} {3%X} {3%u}", 3, 1.5f, 'x', -1), "3% 1.50 x FFFFFFFF 4294967295");
    // The argument is converted to suit the conversion: the int 2 becomes 2.0 and 3.9 is cut to 3.
    // A plain %d takes a 64-bit value without a length modifier, and text after the conversion but
    // inside the braces is kept.
    EXPECT_EQ(stringFormat("{0%d} {1%.1f} {2%d m}", int64_t{1} << 40, 2, 3.9), "1099511627776 2.0 3 m");
}

// An unsigned figure beyond what its signed conversion holds shows as itself, as the server counted it, in every
// conversion that the texts use for numbers, a real one too; under "%c" it shows the character of its low byte, as
// printf's conversion of an int does.
TEST(StringFormat, AnUnsignedFigureBeyondASignedOneShowsAsItself) {
    // INT64_MAX under "%.0f" shows that the figure does not pass through a double, which would
    // round it up to 9223372036854775808. UINT64_MAX - 0xFF clears the low byte, so adding 'x'
    // leaves exactly that character there. A number under "%s" leaves the placeholder standing.
    const struct {
        const char* format;
        FormatArgument argument;
        const char* shown;
    } cases[] = {
        {"{0%d}", uint32_t{0x80000000}, "2147483648"},
        {"{0%d}", UINT32_MAX, "4294967295"},
        {"{0%06d}", uint32_t{3000000000}, "3000000000"},
        {"{0%u}", UINT32_MAX, "4294967295"},
        {"{0%X}", UINT32_MAX, "FFFFFFFF"},
        {"{0%08X}", uint32_t{0xFF00}, "0000FF00"},
        {"{0%c}", uint32_t{'x'}, "x"},
        {"{0%.1f}", UINT32_MAX, "4294967295.0"},
        {"{0%d}", uint64_t{1} << 63, "9223372036854775808"},
        {"{0%d}", UINT64_MAX, "18446744073709551615"},
        {"{0%X}", UINT64_MAX, "FFFFFFFFFFFFFFFF"},
        {"{0%f}", UINT64_MAX, "18446744073709551615.000000"},
        {"{0%.1f}", uint64_t{1} << 63, "9223372036854775808.0"},
        {"{0%.0f}", INT64_MAX, "9223372036854775807"},
        {"{0%.0f}", INT64_MIN, "-9223372036854775808"},
        {"{0%e}", UINT64_MAX, "1.844674e+19"},
        {"{0%c}", UINT64_MAX - 0xFF + 'x', "x"},
        {"{0%c}", (uint64_t{1} << 63) | 'y', "y"},
        {"{0%c}", int64_t{0x100} + 'z', "z"},
        {"{0%s}", UINT64_MAX, "{0%s}"},
        {"{0%d}", uint16_t{0xFFFF}, "65535"},
        {"{0%d}", int32_t{-1}, "-1"},
        {"{0%d}", int64_t{-1}, "-1"},
    };
    for (const auto& [format, argument, shown] : cases) {
        EXPECT_EQ(stringFormatList(format, std::span(&argument, 1)), shown) << format << " " << shown;
    }
}

// A figure that a double holds exactly shows under a real conversion as printf shows that double, whichever of the
// three kinds of argument carries it: only a figure beyond 2^53 gains digits by being shown whole.
TEST(StringFormat, AFigureADoubleHoldsShowsUnderARealConversionAsThatDouble) {
    // Up to 2^53 a double holds every whole number exactly, so this is the last figure for which
    // both ways of showing must agree.
    constexpr int64_t kExact = int64_t{1} << 53;
    const std::vector<FormatArgument> arguments{0,          -1,     7,       INT32_MIN,        INT32_MAX,
                                                UINT32_MAX, kExact, -kExact, uint64_t{kExact}, int64_t{123456789}};
    // Runs in step with `arguments`: entry i is the same figure as a double, so a new case needs
    // an entry in both.
    const std::vector<double> figures{0, -1, 7, INT32_MIN, INT32_MAX, UINT32_MAX, 0x1p53, -0x1p53, 0x1p53, 123456789};
    for (const char* conversion :
         {"%f", "%.2f", "%F", "%+012.1f", "%#.0f", "%e", "%.3E", "%g", "%G", "%.10g", "%-14g"}) {
        for (size_t i = 0; i < arguments.size(); ++i) {
            // Room enough: the longest text here is "-9007199254740992.000000", 24 characters.
            char shown[128];
            std::snprintf(shown, sizeof(shown), conversion, figures[i]);
            const std::string format = std::string("{0") + conversion + "}";
            EXPECT_EQ(stringFormatList(format, std::span(&arguments[i], 1)), shown) << format << " " << figures[i];
        }
    }
}

TEST(StringFormat, RendersArgumentsAloneAndWhole) {
    const std::string longText(5000, 'x');
    // The second argument looks like a placeholder itself, but text that was put in is not
    // searched again.
    EXPECT_EQ(stringFormat("{0%s}-{1%s}", "a|b", "{0%s}"), "a|b-{0%s}");
    EXPECT_EQ(stringFormat("<{0%s}>", longText), "<" + longText + ">");

    std::string text = "<";
    AddFormatValueToString(text, "%s>", longText.c_str());
    EXPECT_EQ(text, "<" + longText + ">");
    // The fixed buffer of 1024 cuts the text instead of growing: 1023 characters and the
    // terminating zero.
    EXPECT_EQ(std::string(Format<char, 1024>("%s", longText.c_str())), longText.substr(0, 1023));
}

TEST(StringFormat, LeavesWhatIsNoSoundPlaceholderAsText) {
    // The arguments are the number 1 and a text, so {0%s} and {1%d} misfit and {2%d} is out of
    // range. "*" and "1$" would make printf look for other arguments, and %n would make it write
    // through one. In "{}{0%d}" even the second pair of braces stays, though alone it would be
    // filled.
    for (const char* format : {"100% done", "{x%d} {0}", "{0%d%%}", "{}{0%d}", "{0%d", "{0%n}", "{0%hhn}", "{2%d}",
                               "{-1%d}", "{0%s}", "{1%d}", "{0%*d}", "{0%1$d}", "{0%999999999d}", "{0%p}", "{0%}"}) {
        EXPECT_EQ(stringFormat(format, 1, "text"), format);
    }
    EXPECT_EQ(stringFormat("{0%d}"), "{0%d}");
}

// A placeholder left unfilled because what it is given does not fit it, or because it names no argument, is logged
// with its format; plain text in braces, and a placeholder that is filled, are not.
TEST(StringFormat, APlaceholderThatItsArgumentDoesNotFillIsLogged) {
    const struct {
        const char* format;
        const char* logged;
    } cases[] = {
        {"<f>{0%s}<f size = 24>{1%d}</f></f>", "the placeholder {1%d} is given a text that it does not fit"},
        {"{1%s} of {0%s}", "the placeholder {0%s} is given a number that it does not fit"},
        {"{0%d} and {2%d}", "the placeholder {2%d} names no argument"},
        {"{0%d} {1%s}", nullptr},
        {"100% done {x%d} {} {0} {-1%d}", nullptr},
    };
    for (const auto& [format, logged] : cases) {
        std::string shown;
        // Argument 0 is a number and argument 1 a text for all the formats, which decides what
        // fits: {0%d} and {1%s} do, while {-1%d} counts as plain text and not as a missing
        // argument.
        const std::string lines = rig::loggedBy([&] { shown = stringFormat(format, 7, "12,500"); });
        if (logged) {
            EXPECT_THAT(lines, testing::HasSubstr(logged)) << format;
            EXPECT_THAT(lines, testing::HasSubstr(format)) << "the format is named";
        } else {
            EXPECT_EQ(lines, "") << format;
        }
    }
}

TEST(Strings, SplitLimitsCutsAndDropsAnEmptyLastPart) {
    // Empty parts at the start and in the middle are kept; only the one after the last separator
    // is dropped.
    EXPECT_THAT(stringSplit(",a,,b,", ","), ElementsAre("", "a", "", "b"));
    EXPECT_THAT(stringSplit("", ","), IsEmpty());
    // The limit counts cuts, not parts: two cuts give three parts, and the last keeps its
    // separator.
    EXPECT_THAT(stringSplit("a::b::c::d", "::", 2), ElementsAre("a", "b", "c::d"));
    std::vector<std::string> parts{"kept"};
    // Parts are appended to what the vector holds, and the result counts the new ones only: 2,
    // though it now has 3.
    EXPECT_EQ(stringSplit(parts, "a b", " "), 2);
    EXPECT_THAT(parts, ElementsAre("kept", "a", "b"));

    // The tab before a space does not cut, but the one with no space after it does. The limit here
    // counts parts, unlike that of stringSplit: 2 gives "a" and "b c".
    EXPECT_THAT(stringSplitBlank("a\tb c\td", 10), ElementsAre("a\tb", "c", "d"));
    EXPECT_THAT(stringSplitBlank("a b c ", 2), ElementsAre("a", "b c"));

    std::map<std::string, std::string> properties;
    // The result counts the four lines, not the pairs stored. "b=2=3" has three parts and "=4" an
    // empty key, so both are left out; "c=5=" loses its empty last part and is a sound pair.
    EXPECT_EQ(stringToProperties(properties, "a = 1\r\nb=2=3\n=4\nc=5=", "="), 4);
    EXPECT_THAT(properties, ElementsAre(Pair("a", "1"), Pair("c", "5")));
}

TEST(Strings, RebuildAndExtract) {
    EXPECT_EQ(stringReplace("a.b.c", ".", "//"), "a//b//c");
    EXPECT_EQ(stringReplace("a.b.c", ".", "/", 1), "a/b.c");
    // An empty pattern matches at the front each time without moving on, so the limit of 3 gives
    // three dashes.
    EXPECT_EQ(stringReplace("ab", "", "-", 3), "---ab");
    EXPECT_EQ(stringTrim(" \t x y\r\n"), "x y");
    EXPECT_EQ(stringTrimNumber("Lv.-12a"), ".-12");
    EXPECT_EQ(stringToUpperCase("az{é"), "AZ{é");
    // The third argument is an end index, not a length: 1 to 3 gives "bc". A start beyond the end
    // gives an empty string.
    EXPECT_EQ(subString("abcd", 1, 3) + subString("abcd", 9), "bc");

    std::string value;
    // The result is the index just after the separator, which stands at 6; the value is trimmed.
    // The separator must follow the key directly, so "size =5" gives -1 and leaves `value` alone.
    EXPECT_EQ(stringGetKeyValue("x size= 4 ", "size", "=", value), 7);
    EXPECT_EQ(stringGetKeyValue("size =5", "size", "=", value), -1);
    EXPECT_EQ(value, "4");

    int start = 0;
    int stop = 0;
    // FIFO pairs the first opening mark with the first closing one, which here comes before it.
    // FILO takes the last closing mark, at 5, and sets `stop` one past it, to 6.
    EXPECT_FALSE(stringFindRegionFIFO(">a<b>", "<", ">", start, stop));
    EXPECT_TRUE(stringFindRegionFILO("a<b>c>d", "<", ">", start, stop));
    EXPECT_EQ(std::pair(start, stop), std::pair(1, 6));
}

TEST(Numbers, IntegersAreStrictAndWrap) {
    // A minus turns the sign for the digits after it, wherever it stands: "--5" turns twice, and
    // "1-2" is 1 * 10 - 2 = 8. Empty text is 0, other malformed text is -1, and 4294967298 wraps
    // past 2^32 to 2.
    const std::pair<const char*, int> cases[] = {{"", 0},    {"-12", -12}, {"--5", 5}, {"1-2", 8},       {" 5", -1},
                                                 {"+5", -1}, {"5 ", -1},   {"1a", -1}, {"4294967298", 2}};
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(stringToInt(text), expected) << text;
    }
    uint32_t value = 7;
    EXPECT_FALSE(stringToU32("-1", value));
    EXPECT_EQ(value, 7u);
    EXPECT_EQ(stringToU64("18446744073709551615"), UINT64_MAX);
    // Nine digits wrap to the low 32 bits, dropping the leading 1. The prefix must have a small x:
    // "0XFF" gives 0.
    EXPECT_EQ(stringHexToU32("0x1FFffFF00"), 0xFFFFFF00);
    EXPECT_EQ(stringHexToU32("0XFF"), 0u);
}

TEST(Numbers, RealsKeepTheSignOfAZeroWholePart) {
    // The whole part of "-0.5" is zero and cannot carry the minus, so the sign has to be kept
    // apart from it. A second point ends the number: "1.2.3" is 1.2.
    const std::pair<const char*, double> cases[] = {{"1.25", 1.25}, {"-1.5", -1.5}, {"-0.5", -0.5}, {"-.5", -0.5},
                                                    {".5", 0.5},    {"1.2.3", 1.2}, {"7", 7}};
    for (const auto& [text, expected] : cases) {
        EXPECT_DOUBLE_EQ(stringToDouble(text), expected) << text;
    }
    double value = 9;
    // Failure does not say what becomes of the output: "5." leaves the 9 in place, while "1e3"
    // sets it to 0.
    EXPECT_FALSE(stringToDouble("5.", value));
    EXPECT_EQ(value, 9);
    EXPECT_FALSE(stringToDouble("1e3", value));
    EXPECT_EQ(value, 0);
}

TEST(TextTokens, ReadNumbersStringsAndLists) {
    // Strings come as a length and then that many characters, so the 5 lets "a,b,c" hold commas;
    // lists start with their count. A length of -4 reads as an empty string, and a count of
    // 2000000000 ends with the text, after "z". Among booleans, "1" is not true.
    TextReader reader("12,-3,,x,5,a,b,c,0,,2,1,a,2,bc,2,true,1,-4,2000000000,1,z");
    for (const int expected : {12, -3, 0, -1}) {
        EXPECT_EQ(TextDeserialize::getInt(reader), expected);
    }
    EXPECT_EQ(TextDeserialize::getString(reader), "a,b,c");
    EXPECT_EQ(TextDeserialize::getString(reader), "");
    EXPECT_THAT(TextDeserialize::getStrings(reader), ElementsAre("a", "bc"));
    EXPECT_THAT(TextDeserialize::getBooleans(reader), ElementsAre(true, false));
    EXPECT_EQ(TextDeserialize::getString(reader), "");
    EXPECT_THAT(TextDeserialize::getStrings(reader), ElementsAre("z"));
    EXPECT_EQ(reader.remain(), 0);
}

TEST(Utf8, ConvertsBothWaysAndMarksWhatIsBroken) {
    // The last five bytes are the old five-byte form, whose 26 bits are all set: 0x3FFFFFF. It
    // lies beyond Unicode but must still convert both ways.
    const std::string bytes = "A\xC3\xA9\xE2\x82\xAC\xF0\x90\x80\x80\xFB\xBF\xBF\xBF\xBF";
    const std::u32string points{0x41, 0xE9, 0x20AC, 0x10000, 0x3FFFFFF};
    EXPECT_EQ(StringConvert::utf8ToWS(bytes), points);
    EXPECT_EQ(StringConvert::wsToUTF8(points), bytes);
    EXPECT_EQ(StringConvert::wsToUTF8(std::u32string{0x80000000}), "?");
    // A sequence cut short gives one mark and does not swallow the sound character after it: E4 B8
    // becomes "?" and the z stays. The three stray bytes before the é give two marks, and the
    // unfinished one at the end gives another.
    EXPECT_EQ(StringConvert::utf8ToWS("\xE4\xB8z\x80\xFE\xE4\xC3\xA9\xE4"), U"?z??é?");

    EXPECT_EQ(StringConvert::wsToUTF8Stream(U"z"), "\xEF\xBB\xBFz");
    // The first three bytes are dropped as the byte order mark without a look at what they are, so
    // "abcd" leaves "d" and anything shorter than the mark gives nothing.
    EXPECT_EQ(StringConvert::utf8StreamToWS("abcd"), U"d");
    EXPECT_EQ(StringConvert::utf8StreamToWS("ab"), U"");
    EXPECT_EQ(StringConvert::narrow(StringConvert::widen("abc", "no such locale"), "C"), "abc");
}

}  // namespace
}  // namespace vl
