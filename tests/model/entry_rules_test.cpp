/*
 * Checks the text rules applied while a channel grid is edited. Frequency and tone texts are
 * normalised to fixed forms, a committed cell is checked along with its effects on the rest of its
 * row, and typed keys are filtered per grid column or field. Each test walks a table of inputs and
 * compares the resulting text, error message or accepted key, streaming the input into any failure
 * so the failing row is easy to find. Tone and row texts are written in UTF-8 and turned into GBK
 * with Gbk() before comparison, because the rules work on GBK bytes.
 */
#include <gtest/gtest.h>

#include <array>
#include <clocale>
#include <functional>
#include <locale>
#include <sstream>
#include <string>

#include "model/entry_rules.h"
#include "model/gbk.h"

namespace fw {
namespace {

// Short names for the two languages, used by the table rows below.
constexpr Language kZh = Language::Chinese;
constexpr Language kEn = Language::English;

// ---------------------------------------------------------------- frequencies

struct FrequencyCase {
    const char* typed;
    // An empty expected text means the input is dropped rather than reported; ok() must still hold
    // for it.
    const char* expected;
};

// A valid number is clamped to 100–600 and printed with five decimals, so "99.999996" rounds up to
// 100.00000 and "600.000001" clamps down to 600.00000. The twenty-digit input clamps rather than
// failing. A sign, letter, comma, exponent or second point gives empty text, not an error.
TEST(NormaliseFrequencyText, ClampsRoundsAndEmptiesInvalidText) {
    const FrequencyCase cases[] = {
        {"", ""},
        {" ", ""},
        {"145.5", "145.50000"},
        {"435.125", "435.12500"},
        {"0145.5", "145.50000"},
        {"145.", "145.00000"},
        {"99", "100.00000"},
        {".5", "100.00000"},
        {"99.999996", "100.00000"},
        {"100", "100.00000"},
        {"600", "600.00000"},
        {"600.000001", "600.00000"},
        {"650", "600.00000"},
        {"99999999999999999999", "600.00000"},
        {"438.9876543", "438.98765"},
        // Half away from zero on the digits as typed: the nearest double of 145.123455 lies
        // just below the half.
        {"145.123455", "145.12346"},
        {"145.1234549999", "145.12345"},
        {"145.999995", "146.00000"},
        {"599.999995", "600.00000"},
        {"1.2.3", ""},
        {"14a", ""},
        {"-145", ""},
        {"145,5", ""},
        {"1e2", ""},
    };
    for (const auto& c : cases) {
        const NormalisedText result = NormaliseFrequencyText(c.typed);
        // Even inputs that end up empty count as accepted; only the lone point in the next test is
        // an error.
        EXPECT_TRUE(result.ok()) << c.typed;
        EXPECT_EQ(result.text, c.expected) << c.typed;
    }
}

// A lone point is the one frequency text that fails. The error quotes it, and the text stays as
// typed so the cell can keep showing it.
TEST(NormaliseFrequencyText, SinglePointIsNoNumber) {
    const NormalisedText result = NormaliseFrequencyText(".");
    EXPECT_EQ(result.error, "'.' is not a valid floating point value");
    EXPECT_EQ(result.text, ".");
}

// ---------------------------------------------------------------- tones

struct ToneCase {
    const char* typed;  // UTF-8, converted to GBK
    // Expected result when the current language is Chinese; a no-tone result is written in that
    // language's word.
    const char* chinese;
    const char* english;
};

TEST(NormaliseToneText, ClampsPadsAndNamesNoTone) {
    const ToneCase cases[] = {
        {"", "无", "None"},
        {" ", "无", "None"},
        {"无", "无", "None"},
        {"高", "无", "None"},
        {"None", "None", "None"},
        {"67", "67.0", "67.0"},
        {"300", "254.1", "254.1"},
        {"45", "50.0", "50.0"},
        {"7", "50.0", "50.0"},
        {".", "50.0", "50.0"},
        {"5.", "50.0", "50.0"},
        {"..", "50.0", "50.0"},
        {"1.2.3", "50.0", "50.0"},
        {"49.99", "50.0", "50.0"},
        {"50", "50.0", "50.0"},
        {"67.05", "67.1", "67.1"},
        {"67.04", "67.0", "67.0"},
        {"100.5", "100.5", "100.5"},
        {"100.0", "100.0", "100.0"},
        {"067.0", "67.0", "67.0"},
        {"0067.0", "67.0", "67.0"},
        {"254.05", "254.1", "254.1"},
        {"254.1", "254.1", "254.1"},
        {"254.10001", "254.1", "254.1"},
        {"12345", "254.1", "254.1"},
        {"1234567", "254.1", "254.1"},
        {"D23N", "D023N", "D023N"},
        {"D23I", "D023I", "D023I"},
        {"D5N", "D005N", "D005N"},
        {"D5I", "D005I", "D005I"},
        {"D123N", "D123N", "D123N"},
        {"D089N", "D089N", "D089N"},
        {"D777I", "D777I", "D777I"},
        {"D778I", "D777I", "D777I"},
        {"D999N", "D777N", "D777N"},
        {"5555555N", "D023N", "D023N"},
        {"67.0000I", "D023I", "D023I"},
        {"D23", "50.0", "50.0"},
        {"DN", "50.0", "50.0"},
        {"D2NI", "50.0", "50.0"},
        {"D12NI", "50.0", "50.0"},
        {"D12.N", "50.0", "50.0"},
        {"DDDDD", "50.0", "50.0"},
        {"NONE", "50.0", "50.0"},
        {"d023n", "50.0", "50.0"},
    };
    for (const auto& c : cases) {
        // Each case runs once per language, paired with that language's expected text.
        for (const auto& [language, expected] : {std::pair{kZh, c.chinese}, {kEn, c.english}}) {
            // The typed text is converted to GBK first, as the grid holds it.
            const NormalisedText result = NormaliseToneText(Gbk(c.typed), language);
            EXPECT_TRUE(result.ok()) << c.typed;
            EXPECT_EQ(result.text, Gbk(expected)) << c.typed << " in " << LanguageIndex(language);
        }
    }
}

// Texts that mix digits with other signs are reported instead of being replaced, and the text
// comes back unchanged. The message quotes the offending part: the whole text read as a
// floating-point value for a plain tone, or only the characters between "D" and the suffix, read
// as an integer, for a coded one.
TEST(NormaliseToneText, PastedNonNumbersAreReportedAndKept) {
    const struct {
        const char* typed;
        const char* message;
    } cases[] = {
        {"1+2", "'1+2' is not a valid floating point value"},
        {"1,5", "'1,5' is not a valid floating point value"},
        {"67.0+", "'67.0+' is not a valid floating point value"},
        {"D1+2N", "'1+2' is not a valid integer value"},
        {"D-12I", "'-12' is not a valid integer value"},
        {"D 12N", "' 12' is not a valid integer value"},
    };
    for (const auto& c : cases) {
        const NormalisedText result = NormaliseToneText(c.typed, kEn);
        EXPECT_EQ(result.error, c.message) << c.typed;
        EXPECT_EQ(result.text, c.typed);
    }
}

// ---------------------------------------------------------------- numbers and the locale

// A numeric punctuation that writes "," as the decimal point and "." between thousands.
struct CommaPunct : std::numpunct<char> {
    // Comma as the decimal point and point between thousands, the reverse of what the rules
    // accept.
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // "\3" asks for groups of three digits, so locale-aware output would also insert "."
    // separators.
    std::string do_grouping() const override { return "\3"; }
};

// Installs a comma-decimal locale for C++ streams and, when one of the named system locales
// exists, for the C library too. It then checks that the rules still read and write "." and still
// reject ",". Both locales are restored at the end; EXPECT macros do not return early, so the
// restore runs even when a check fails.
TEST(EntryRules, NumbersUsePointWhateverTheLocale) {
    const std::locale previousGlobal =
        std::locale::global(std::locale(std::locale(), new CommaPunct));
    // Copied into a string because the text setlocale returns may be overwritten by the next
    // setlocale call.
    const std::string previousC = std::setlocale(LC_NUMERIC, nullptr);
    // The first name the system knows wins. If none exists, the C library keeps its locale and
    // only the C++ locale is changed.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"}) {
        if (std::setlocale(LC_NUMERIC, name) != nullptr)
            break;
    }
    std::ostringstream probe;
    probe << 1.5;
    EXPECT_EQ(probe.str(), "1,5");  // the locale is really in force for locale-aware code

    EXPECT_EQ(NormaliseFrequencyText("145.5").text, "145.50000");
    EXPECT_EQ(NormaliseFrequencyText("438.9876543").text, "438.98765");
    // The comma stays invalid even while the locale itself uses a comma as its decimal point.
    EXPECT_EQ(NormaliseFrequencyText("145,5").text, "");
    EXPECT_EQ(NormaliseToneText("67.05", kEn).text, "67.1");
    // "254.2" is above the top tone and clamps to 254.1, which shows the number was read with a
    // point.
    EXPECT_EQ(NormaliseToneText("254.2", kEn).text, "254.1");
    EXPECT_EQ(NormaliseToneText("1,5", kEn).error, "'1,5' is not a valid floating point value");

    // Restored in the reverse order of setting.
    std::setlocale(LC_NUMERIC, previousC.c_str());
    std::locale::global(previousGlobal);
}

// ---------------------------------------------------------------- ValidateEditedCell

using Texts = std::array<const char*, kColumnCount>;  // UTF-8, one per grid column

// Builds a row from UTF-8 texts, converting each cell to GBK, so expected and actual rows compare
// byte for byte.
ChannelEntry Row(const Texts& texts) {
    ChannelEntry row;
    for (int col = 0; col < kColumnCount; ++col)
        row[col] = Gbk(texts[col]);
    return row;
}

struct CellCase {
    const char* what;
    Language language;
    Texts before;  // the row with the committed text already in its cell
    // Index of the cell just committed, one of the kCol constants.
    int column;
    Texts after;
    const char* message;  // nullptr: none
};

// A fully filled Chinese row, used where an edit must leave the whole row as it was.
const Texts kFilledZh = {"3",  "145.50000", "145.60000", "67.0",     "D023N",
                         "低", "窄带",      "无",        "正常信令", "开"};
// The emptied row: column 0 keeps its text and every other cell is cleared.
const Texts kEmpty = {"3", "", "", "", "", "", "", "", "", ""};

// Each case gives ValidateEditedCell a row whose edited cell already holds the committed text; the
// row is changed in place and compared whole. The edited cell is normalised first. An empty, blank
// or invalid RX then empties the row, as does a TX or tone edit in a row without RX. A first RX,
// with TX still blank, is copied into TX and fills the other cells with defaults. An invalid TX is
// cleared. A missing TX turns the encode tone into the current language's no-tone word.
TEST(ValidateEditedCell, StepsInOrder) {
    const CellCase cases[] = {
        {"first RX fills the row (Chinese)",
         kZh,
         {"3", "145.5", "", "", "", "", "", "", "", ""},
         kColRxFrequency,
         {"3", "145.50000", "145.50000", "无", "无", "高", "宽带", "有", "特殊信令", "关"},
         nullptr},
        {"first RX fills the row (English)",
         kEn,
         {"3", "99", " ", "", "", "", "", "", "", ""},
         kColRxFrequency,
         {"3", "100.00000", "100.00000", "None", "None", "High", "Wide", "Yes", "Encryption",
          "Off"},
         nullptr},
        {"RX edited again changes only RX",
         kZh,
         {"3", "438.9876543", "145.60000", "67.0", "D023N", "低", "窄带", "无", "正常信令", "开"},
         kColRxFrequency,
         {"3", "438.98765", "145.60000", "67.0", "D023N", "低", "窄带", "无", "正常信令", "开"},
         nullptr},
        {"clearing RX empties the row",
         kZh,
         {"3", "", "145.60000", "67.0", "D023N", "低", "窄带", "无", "正常信令", "开"},
         kColRxFrequency,
         kEmpty,
         nullptr},
        {"a blank RX empties the row",
         kEn,
         {"3", " ", "145.60000", "67.0", "D023N", "Low", "Narrow", "No", "None", "On"},
         kColRxFrequency,
         kEmpty,
         nullptr},
        {"RX that is no frequency clears the row",
         kZh,
         {"3", "1.2.3", "145.60000", "67.0", "D023N", "低", "窄带", "无", "正常信令", "开"},
         kColRxFrequency,
         kEmpty,
         nullptr},
        {"TX is normalised",
         kZh,
         {"3", "145.50000", "650", "67.0", "D023N", "低", "窄带", "无", "正常信令", "开"},
         kColTxFrequency,
         {"3", "145.50000", "600.00000", "67.0", "D023N", "低", "窄带", "无", "正常信令", "开"},
         nullptr},
        {"TX that is no frequency drops the encode tone",
         kEn,
         {"3", "145.50000", "abc", "67.0", "D023N", "Low", "Narrow", "No", "None", "On"},
         kColTxFrequency,
         {"3", "145.50000", "", "67.0", "None", "Low", "Narrow", "No", "None", "On"},
         nullptr},
        {"TX in a row without RX is removed",
         kZh,
         {"3", "", "145.5", "", "", "", "", "", "", ""},
         kColTxFrequency,
         kEmpty,
         nullptr},
        {"decode tone is normalised",
         kZh,
         {"3", "145.50000", "145.60000", "D23N", "D023N", "低", "窄带", "无", "正常信令", "开"},
         kColRxTone,
         {"3", "145.50000", "145.60000", "D023N", "D023N", "低", "窄带", "无", "正常信令", "开"},
         nullptr},
        {"empty decode tone becomes None in English",
         kEn,
         {"3", "145.50000", "145.60000", "", "D023N", "Low", "Narrow", "No", "None", "On"},
         kColRxTone,
         {"3", "145.50000", "145.60000", "None", "D023N", "Low", "Narrow", "No", "None", "On"},
         nullptr},
        {"encode tone without TX is normalised, then dropped",
         kZh,
         {"3", "145.50000", "", "67.0", "300", "低", "窄带", "无", "正常信令", "开"},
         kColTxTone,
         {"3", "145.50000", "", "67.0", "无", "低", "窄带", "无", "正常信令", "开"},
         nullptr},
        {"tone in a row without RX is removed",
         kZh,
         {"3", "", "", "67", "", "", "", "", "", ""},
         kColRxTone,
         kEmpty,
         nullptr},
        {"pick-list column leaves a filled row alone", kZh, kFilledZh, kColTxPower, kFilledZh,
         nullptr},
        {"English no-tone replaces a Chinese one without TX",
         kEn,
         {"3", "145.50000", "", "67.0", "无", "Low", "Narrow", "No", "None", "On"},
         kColTxPower,
         {"3", "145.50000", "", "67.0", "None", "Low", "Narrow", "No", "None", "On"},
         nullptr},
        // A failing step stops the rest: no TX copy, no first-entry texts, no tone dropped.
        {"single point as RX",
         kZh,
         {"3", ".", "", "", "D023N", "", "", "", "", ""},
         kColRxFrequency,
         {"3", ".", "", "", "D023N", "", "", "", "", ""},
         "'.' is not a valid floating point value"},
        {"single point as TX",
         kZh,
         {"3", "145.50000", ".", "67.0", "D023N", "低", "窄带", "无", "正常信令", "开"},
         kColTxFrequency,
         {"3", "145.50000", ".", "67.0", "D023N", "低", "窄带", "无", "正常信令", "开"},
         "'.' is not a valid floating point value"},
        {"pasted sum as encode tone",
         kEn,
         {"3", "145.50000", "", "67.0", "D1+2N", "Low", "Narrow", "No", "None", "On"},
         kColTxTone,
         {"3", "145.50000", "", "67.0", "D1+2N", "Low", "Narrow", "No", "None", "On"},
         "'1+2' is not a valid integer value"},
        {"pasted sum as decode tone",
         kZh,
         {"3", "145.50000", "", "1+2", "D023N", "低", "窄带", "无", "正常信令", "开"},
         kColRxTone,
         {"3", "145.50000", "", "1+2", "D023N", "低", "窄带", "无", "正常信令", "开"},
         "'1+2' is not a valid floating point value"},
    };
    for (const auto& c : cases) {
        ChannelEntry row = Row(c.before);
        // The optional holds a message only when a step fails, and the row then keeps the typed
        // text.
        const std::optional<std::string> message = ValidateEditedCell(row, c.column, c.language);
        EXPECT_EQ(row, Row(c.after)) << c.what;
        // An absent message and an empty one both compare as "" here.
        EXPECT_EQ(message.value_or(""), c.message ? c.message : "") << c.what;
    }
}

// ---------------------------------------------------------------- key rules

TEST(KeyRules, AcceptUpperCaseOrDiscard) {
    using Filter = std::optional<char> (*)(char);
    // Binds a column into a one-argument filter, so grid columns and the three field filters share
    // one std::function type in the table.
    const auto grid = [](int column) {
        return [column](char typed) { return GridKeyFilter(column, typed); };
    };
    const struct {
        const char* rule;
        std::function<std::optional<char>(char)> filter;
        std::string accepted;  // typed -> itself
        // Lowercase letters the filter must turn into their uppercase form.
        std::string upperCased;
        // Keys the filter must reject by returning no value.
        std::string discarded;
    } cases[] = {
        {"grid column 1", grid(1), "0123456789.\b\r", "", "DINdinaA-, \t*#+e"},
        {"grid column 2", grid(2), "0123456789.\b\r", "", "DINdin"},
        {"grid column 3", grid(3), "0123456789.DIN\b\r", "din", "ABCEabce*#, -+o\x7F\xCE"},
        {"grid column 4", grid(4), "0123456789.DIN\b\r", "din", "xX"},
        {"grid column 0", grid(0), "", "", "0123456789.\b\rD"},
        {"grid column 5", grid(5), "", "", "0123456789.\b\rDIN"},
        {"grid column 9", grid(9), "", "", "0.\b\r"},
        {"DTMF", Filter(DtmfKeyFilter), "0123456789ABCD*#\b\r", "abcd", "EeXx. +,\xCE"},
        {"password", Filter(PasswordKeyFilter), "0123456789AHNUW\b\r", "ahnuw",
         "BCDbcdIiXx.*#\xCE"},
        {"ID code", Filter(IdCodeKeyFilter), "0123456789\b\r", "", "AaDd*#.\xCE"},
    };
    for (const auto& c : cases) {
        for (char k : c.accepted)
            EXPECT_EQ(c.filter(k), k) << c.rule << " " << int(k);
        for (char k : c.upperCased) {
            // Shifts the letter by its distance from 'a', so 'd' becomes 'D'.
            EXPECT_EQ(c.filter(k), static_cast<char>(k - 'a' + 'A')) << c.rule << " " << k;
        }
        for (char k : c.discarded)
            EXPECT_EQ(c.filter(k), std::nullopt) << c.rule << " " << int(k);
        // NUL is rejected by every rule.
        EXPECT_EQ(c.filter('\0'), std::nullopt) << c.rule;
    }
}

}  // namespace
}  // namespace fw
