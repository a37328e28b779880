/*
 * Holds the display vocabulary of every choice field in both languages and the fixed grid title
 * rows, all as GBK byte strings converted from the UTF-8 words they are written in. Build
 * assembles one FieldVocabulary per Field from the shared word pairs, generated number runs and
 * the tone tables. Table builds that map once, on the first call to any public function, and every
 * later lookup reads the same copy. Each Field value gets an entry in Build, so the at() in
 * Vocabulary finds every field. TranslateValue searches only the pairs of the one field it is
 * given, so a word shared by several fields still maps to that field's own translation.
 */
#include "model/vocabulary.h"

#include <initializer_list>
#include <map>
#include <stdexcept>

#include "model/gbk.h"
#include "model/vocabulary_words.h"

namespace fw {
namespace {

using Utf8List = std::vector<const char*>;
using Utf8Pairs = std::vector<std::pair<const char*, const char*>>;

// Converts each UTF-8 text to GBK, keeping list order.
std::vector<std::string> ToGbk(const Utf8List& list) {
    std::vector<std::string> out;
    out.reserve(list.size());
    for (const char* s : list) out.push_back(Gbk(s));
    return out;
}

// Inclusive run as decimal text; for example (15, 600, 15) gives 15, 30, … 600, forty items. The
// loop ends only for a positive step, and it yields nothing when first exceeds last. The digits
// are ASCII, whose bytes are the same in GBK, so they skip Gbk.
std::vector<std::string> Numbers(int first, int last, int step) {
    std::vector<std::string> out;
    for (int v = first; v <= last; v += step) out.push_back(std::to_string(v));
    return out;
}

// Puts one converted word, usually the off or D-code text, before a number run.
std::vector<std::string> Prepend(const char* first, std::vector<std::string> rest) {
    rest.insert(rest.begin(), Gbk(first));
    return rest;
}

// Chinese items go in slot 0 and English items in slot 1, matching the order of the defaults. Only
// `pairs` is searched by TranslateValue; the items are what the lists show.
FieldVocabulary Make(std::vector<std::string> zh, std::vector<std::string> en,
                     const Utf8Pairs& pairs, const char* zhDefault, const char* enDefault) {
    FieldVocabulary v;
    v.items = {std::move(zh), std::move(en)};
    for (auto& [c, e] : pairs) v.pairs.emplace_back(Gbk(c), Gbk(e));
    v.defaults = {Gbk(zhDefault), Gbk(enDefault)};
    return v;
}

// For fields whose texts are the same in both languages: no pairs, so TranslateValue returns
// nullopt for every value.
FieldVocabulary Same(std::vector<std::string> items, const char* def) {
    return Make(items, items, {}, def, def);
}

using namespace words;

std::pair<const char*, const char*> P(Pair word) {
    return {word.chinese, word.english};
}
Utf8Pairs KeyFunctionPairs() {
    Utf8Pairs out;
    for (const Pair& word : kKeyFunctions) out.push_back(P(word));
    return out;
}
Utf8Pairs Ps(std::initializer_list<Pair> list) {
    Utf8Pairs out;
    for (const Pair& word : list) out.push_back(P(word));
    return out;
}

// A list whose items are exactly its pairs, in pair order.
FieldVocabulary FromPairs(const Utf8Pairs& pairs, size_t defaultIndex) {
    Utf8List zh, en;
    for (auto& [c, e] : pairs) {
        zh.push_back(c);
        en.push_back(e);
    }
    return Make(ToGbk(zh), ToGbk(en), pairs, pairs[defaultIndex].first,
                pairs[defaultIndex].second);
}

// Fifty CTCSS frequencies in Hz, placed after the no-tone entry by Tones.
const std::vector<const char*> kCtcss = {
    "67.0",  "69.3",  "71.9",  "74.4",  "77.0",  "79.7",  "82.5",  "85.4",  "88.5",  "91.5",
    "94.8",  "97.4",  "100.0", "103.5", "107.2", "110.9", "114.8", "118.8", "123.0", "127.3",
    "131.8", "136.5", "141.3", "146.2", "151.4", "156.7", "159.8", "162.2", "165.5", "167.9",
    "171.3", "173.8", "177.3", "179.9", "183.5", "186.2", "189.9", "192.8", "196.6", "199.5",
    "203.5", "206.5", "210.7", "218.1", "225.7", "229.1", "233.6", "241.8", "250.3", "254.1",
};

const std::vector<const char*> kDcs = {
    "023", "025", "026", "031", "032", "043", "047", "051", "054", "065", "071", "072", "073",
    "074", "114", "115", "116", "125", "131", "132", "134", "143", "152", "155", "156", "162",
    "165", "172", "174", "205", "223", "226", "243", "244", "245", "251", "261", "263", "265",
    "271", "306", "311", "315", "331", "343", "346", "351", "364", "365", "371", "411", "412",
    "413", "423", "431", "432", "445", "464", "465", "466", "503", "506", "516", "532", "546",
    "565", "606", "612", "624", "627", "631", "632", "654", "662", "664", "703", "712", "723",
    "731", "732", "734", "743", "754",
};

std::vector<std::string> Tones(const char* noTone) {
    std::vector<std::string> out{Gbk(noTone)};
    for (const char* t : kCtcss) out.emplace_back(t);
    for (const char* d : kDcs) out.push_back(std::string("D") + d + "N");
    for (const char* d : kDcs) out.push_back(std::string("D") + d + "I");
    return out;
}

std::map<Field, FieldVocabulary> Build() {
    std::map<Field, FieldVocabulary> m;
    // Only the no-tone word differs between languages. Its pair {无, None} lets TranslateValue map
    // 无 to None in this field, while in ScanAdd the same 无 maps to No through kNo.
    m[Field::RxTone] = Make(Tones(kNone.chinese), Tones(kNone.english), Ps({kNone}), kNone.chinese,
                            kNone.english);
    // A copy, so both tone columns offer the same list and default.
    m[Field::TxTone] = m[Field::RxTone];
    m[Field::TxPower] = FromPairs(Ps({kHigh, kLow}), 0);
    m[Field::Bandwidth] = FromPairs(Ps({kWide, kNarrow}), 0);
    m[Field::ScanAdd] = FromPairs(Ps({kYes, kNo}), 0);
    // Index 1 makes the encryption word, not the normal-signalling one, the default for a newly
    // filled row.
    m[Field::SignallingMode] = FromPairs(Ps({kNormalSignalling, kEncryption}), 1);
    m[Field::PttId] = FromPairs(Ps({kOff, kOn}), 0);

    const Utf8Pairs off = Ps({kOff});
    m[Field::TimeOutTimer] = Same(Numbers(15, 600, 15), "60");
    m[Field::TotPreAlert] =
        Make(Prepend(kOff.chinese, Numbers(1, 10, 1)), Prepend(kOff.english, Numbers(1, 10, 1)),
             off, kOff.chinese, kOff.english);
    m[Field::SquelchLevel] = Same(Numbers(0, 9, 1), "5");
    m[Field::MicSensitivity] = FromPairs(Ps({kNormal, kHigh}), 0);
    m[Field::VoiceAnnunciation] = Make(ToGbk({kOff.chinese, kChinese.chinese, kEnglish.chinese}),
                                       ToGbk({kOff.english, kEnglish.english, kChinese.english}),
                                       Ps({kOff, kChinese, kEnglish}), kOff.chinese, kOff.english);
    m[Field::VoxGainLevel] = Make(Prepend(kOff.chinese, Numbers(1, 10, 1)),
                                  Prepend(kOff.english, Numbers(1, 10, 1)), off, "5", "5");
    m[Field::VoxDelayTime] = Same(ToGbk({"0.3", "0.5", "1", "1.5", "2", "3"}), "0.5");
    m[Field::PttIdType] = Same(ToGbk({"DTMF"}), "DTMF");
    m[Field::PttIdTiming] = FromPairs(Ps({kBeginOfTx, kEndOfTx, kBoth}), 0);
    m[Field::Pf1Key] = FromPairs(KeyFunctionPairs(), 0);
    // The Pf2 key offers the same twelve functions as Pf1, with None as the default.
    m[Field::Pf2Key] = m[Field::Pf1Key];

    m[Field::DtmfSpeed] = Same(ToGbk({"6", "8", "10", "15"}), "6");
    m[Field::FirstDigitTime] = Same(ToGbk({"0", "100", "500", "1000"}), "0");
    m[Field::FirstDigitDelay] = Same(Numbers(100, 1000, 50), "100");
    m[Field::StarHashToneTime] = m[Field::FirstDigitTime];
    m[Field::DCodeAssignment] =
        Make(Prepend(kDCode.chinese, Numbers(1, 16, 1)), Prepend(kDCode.english, Numbers(1, 16, 1)),
             Ps({kDCode}), kDCode.chinese, kDCode.english);
    const Utf8List groups = {"A", "B", "C", "D", "*", "#"};
    m[Field::GroupCode] =
        Make(Prepend(kOff.chinese, ToGbk(groups)), Prepend(kOff.english, ToGbk(groups)), off,
             kOff.chinese, kOff.english);
    m[Field::AutoResetTimer] = Make(Prepend(kOff.chinese, Numbers(1, 15, 1)),
                                    Prepend(kOff.english, Numbers(1, 15, 1)), off, "10", "10");
    // The Chinese list starts in the order normal, continuous, off; the English one off first.
    m[Field::CallAlert] =
        Make(ToGbk({kNormal.chinese, kContinuous.chinese, kOff.chinese}),
             ToGbk({kOff.english, kNormal.english, kContinuous.english}),
             Ps({kOff, kNormal, kContinuous}), kNormal.chinese, kNormal.english);
    m[Field::Transpond] = FromPairs(Ps({kOff, kAlert, kIdCode}), 0);
    m[Field::StunType] = Same(ToGbk({"TX Inhibit", "TX/RX Inhibit"}), "TX Inhibit");
    return m;
}

// A function-local static is initialised once, and C++ makes that first initialisation
// thread-safe.
const std::map<Field, FieldVocabulary>& Table() {
    static const std::map<Field, FieldVocabulary> table = Build();
    return table;
}

}  // namespace

const FieldVocabulary& Vocabulary(Field field) { return Table().at(field); }

// Returns the first pair that matches in the requested direction. A text that is already in the
// target language, or is a number, yields nullopt.
std::optional<std::string> TranslateValue(Field field, const std::string& text, Language to) {
    for (const auto& [zh, en] : Vocabulary(field).pairs) {
        if (to == Language::English && text == zh) return en;
        if (to == Language::Chinese && text == en) return zh;
    }
    return std::nullopt;
}

const std::string& NoToneText(Language language) {
    return Vocabulary(Field::RxTone).defaults[LanguageIndex(language)];
}

const std::vector<std::string>& ToneList(Language language) {
    return Vocabulary(Field::RxTone).items[LanguageIndex(language)];
}

const std::vector<std::string>& DcsCodes() {
    static const std::vector<std::string> codes(kDcs.begin(), kDcs.end());
    return codes;
}

// The four sets differ only in the tone titles (a blank before 解码 and 编码 in the converted Chinese
// set) and in column 8 for the two English sets.
std::array<std::string, 10> GridTitles(TitleSet set) {
    std::array<const char*, 10> t{};
    switch (set) {
        case TitleSet::ChineseStartup:
            t = {"信道", "接收频率", "发射频率", "QT/DQT解码", "QT/DQT编码",
                 "发射功率", "宽/窄", "扫描添加", "数字亚音模式", "PTT ID"};
            break;
        case TitleSet::ChineseConverted:
            t = {"信道", "接收频率", "发射频率", "QT/DQT 解码", "QT/DQT 编码",
                 "发射功率", "宽/窄", "扫描添加", "数字亚音模式", "PTT ID"};
            break;
        case TitleSet::EnglishDialog:
            t = {"CH.", "RX Frequency", "TX Frequency", "QT/DQT Dec", "QT/DQT Enc",
                 "TX Power", "W/N", "Scan Add", "Opt Signal", "PTT ID"};
            break;
        case TitleSet::EnglishFileLoad:
            t = {"CH.", "RX Frequency", "TX Frequency", "QT/DQT Dec", "QT/DQT Enc",
                 "TX Power", "W/N", "Scan Add", "DQT Encryption", "PTT ID"};
            break;
    }
    std::array<std::string, 10> out;
    for (size_t i = 0; i < t.size(); ++i) out[i] = Gbk(t[i]);
    return out;
}

}  // namespace fw
